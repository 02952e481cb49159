#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/enemies/boss_enemy.h"

namespace Characters {

// Sits on a rhino's model and hands the animation events of its clips to its boss: the run
// clip's footfalls to the charging rhino, the aim clip's cry to the gunner.
class RhinoAnimationListener : public Engine::Behaviour {
 public:
  void PlayRunSfx();
  void PlayAimSfx();

  Engine::Ref<BossEnemy> boss;
};

}  // namespace Characters
