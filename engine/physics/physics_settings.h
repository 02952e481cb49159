#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Engine {

// The project's physics settings: the names of the 32 layers and which layers collide.
// Held by the physics world, which fills it from the project settings file when it is made.
class PhysicsSettings {
 public:
  static constexpr int kLayerCount = 32;

  // Unity-style defaults: "Default", "TransparentFX", "Ignore Raycast", "Water", "UI"; every
  // layer collides with every other.
  PhysicsSettings();

  // The layer's name, empty for an unnamed or out-of-range layer.
  const std::string& LayerName(int layer) const;
  // Logs a warning and changes nothing for a layer outside 0..31.
  void SetLayerName(int layer, std::string name);
  // The layer with this name, or -1 when none has it (an empty name never matches).
  int FindLayer(const std::string& name) const;

  // Symmetric; false for layers outside 0..31.
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);
  // Bit j set when layer `layer` collides with layer j; 0 for a layer outside 0..31.
  std::uint32_t CollisionMask(int layer) const;
  // Every layer's collision mask, by layer.
  using Matrix = std::array<std::uint32_t, kLayerCount>;
  const Matrix& matrix() const { return matrix_; }

 private:
  std::array<std::string, kLayerCount> names_;
  Matrix matrix_;
};

}  // namespace Engine
