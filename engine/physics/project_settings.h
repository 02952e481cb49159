#pragma once

#include <string>
#include <vector>

namespace Engine {

class PhysicsSettings;

// The project settings file, the data asset "ProjectSettings": the physics layer names (by
// index, "" for an unnamed layer) and the pairs of layers that do not collide. The run's
// physics world takes it when it is made.
class ProjectSettings {
 public:
  static constexpr const char* kPath = "ProjectSettings";

  // Two layers, by name, that neither collide nor report events.
  struct IgnoredCollision {
    std::string layer1;
    std::string layer2;
  };

  std::vector<std::string> layers;
  std::vector<IgnoredCollision> ignoredCollisions;

  // Names the listed layers (an entry past layer 31 is reported and skipped) and switches off
  // the listed pairs (a name no layer has is reported and the pair skipped).
  void ApplyTo(PhysicsSettings& settings) const;
};

}  // namespace Engine
