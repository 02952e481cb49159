#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/managers/dynamic_objects.h"

namespace Managers {

// The root of a level template.
class Level : public Engine::Behaviour {
 public:
  // The template number after a load, the level number after a preload is taken over.
  int id = 0;
  // The first dynamic subtree of the level; after set-up, the inactive master copy.
  Engine::Ref<DynamicObjects> dynamicObjects;

 protected:
  void Awake() override;
};

}  // namespace Managers
