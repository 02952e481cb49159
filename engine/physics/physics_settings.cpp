/*
 * Stores layer names and a symmetric collision matrix with one 32-bit row per layer. Writers check
 * the range and warn; readers answer an out-of-range layer with an empty name, false or 0.
 */
#include "engine/physics/physics_settings.h"

#include "engine/diagnostics/debug.h"

namespace Engine {
namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsSettings::kLayerCount; }

}  // namespace

PhysicsSettings::PhysicsSettings() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
  // All bits set: a layer also collides with its own kind.
  matrix_.fill(0xFFFFFFFFu);
}

const std::string& PhysicsSettings::LayerName(int layer) const {
  // Static, so the reference returned for an invalid layer stays valid after the call.
  static const std::string none;
  return ValidLayer(layer) ? names_[static_cast<std::size_t>(layer)] : none;
}

void PhysicsSettings::SetLayerName(int layer, std::string name) {
  if (!ValidLayer(layer)) {
    Debug::LogWarning("Layer " + std::to_string(layer) + " is outside 0..31; its name is not set");
    return;
  }
  names_[static_cast<std::size_t>(layer)] = std::move(name);
}

int PhysicsSettings::FindLayer(const std::string& name) const {
  // Unnamed layers hold empty strings, so "" would otherwise find layer 3 under the defaults.
  if (name.empty()) return -1;
  // The lowest layer wins when two share a name.
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

bool PhysicsSettings::LayersCollide(int a, int b) const {
  // The range checks come first because shifting by a negative count or by 32 and more is
  // undefined.
  return ValidLayer(a) && ValidLayer(b) && (CollisionMask(a) >> b & 1u) != 0;
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Debug::LogWarning("Layer collision " + std::to_string(a) + "/" + std::to_string(b) +
                      " is outside 0..31; the matrix is unchanged");
    return;
  }
  // Called for both rows to keep the matrix symmetric; when a equals b, both calls write the same
  // bit.
  const auto set = [collide](std::uint32_t& row, int bit) {
    row = collide ? row | (1u << bit) : row & ~(1u << bit);
  };
  set(matrix_[static_cast<std::size_t>(a)], b);
  set(matrix_[static_cast<std::size_t>(b)], a);
}

std::uint32_t PhysicsSettings::CollisionMask(int layer) const {
  return ValidLayer(layer) ? matrix_[static_cast<std::size_t>(layer)] : 0u;
}

}  // namespace Engine
