#pragma once

#include "engine/core/behaviour.h"
#include "engine/events/reference.h"
#include "game/core/scene_instance.h"

namespace Managers {

// The level flow of the play scene: whether a level is in play and the attempt's losses.
class GameManager : public Engine::Behaviour, public Korvo::SceneInstance<GameManager> {
 public:
  // A new attempt: not started, not finished, no losses.
  void ResetFlags();

  // The player started the level.
  bool startLevel = false;
  // The attempt was won or lost.
  bool finishLevel = false;
  // Losses since the level was set up or the hero revived.
  Engine::IntReference var_LoseCount;

 protected:
  void Awake() override { RegisterNewest(this); }
};

}  // namespace Managers
