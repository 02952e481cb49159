#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/enemies/boss_enemy.h"

namespace Characters {

// On the tentacle boss's model: the walk clip's events call it at each footfall.
class VenomAnimationListener : public Engine::Behaviour {
 public:
  // The boss's footfall sound; nothing when `boss` is not a `Venom`.
  void PlayWalkSfx();

  Engine::Ref<BossEnemy> boss;
};

}  // namespace Characters
