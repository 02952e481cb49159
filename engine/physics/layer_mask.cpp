/*
 * Answers layer name and mask questions from the settings of the current physics world, so results
 * follow that run's layer names.
 */
#include "engine/physics/layer_mask.h"

#include "engine/physics/physics_world.h"

namespace Engine {
namespace {

const PhysicsSettings& Settings() { return PhysicsWorld::Current().settings(); }

}  // namespace

int LayerMask::NameToLayer(const std::string& name) { return Settings().FindLayer(name); }

std::string LayerMask::LayerToName(int layer) { return Settings().LayerName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string> names) {
  // Unsigned, so layer 31 can take the top bit. "Default" (0) and "Water" (4) give 1 | 16 = 17.
  unsigned mask = 0;
  for (const std::string& name : names)
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return static_cast<int>(mask);
}

}  // namespace Engine
