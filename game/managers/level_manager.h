#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/core/scene_instance.h"
#include "game/managers/dynamic_objects.h"

namespace Managers {

// Loads the level templates and keeps the attempt being played; the rest of the game reaches
// the level through it.
class LevelManager : public Engine::Behaviour, public Korvo::SceneInstance<LevelManager> {
 public:
  // The live copy of the level's dynamic subtree, under which pop-ups and dropped weapons go.
  Engine::Ref<DynamicObjects> currentDynamicObjects;

 protected:
  void Awake() override { RegisterIfEmpty(this); }
};

}  // namespace Managers
