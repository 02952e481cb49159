#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/tasks/routine.h"
#include "engine/tasks/routine_handle.h"
#include "game/enemies/enemy.h"

namespace Characters {

// A guard with a shield: when the hero flies into its zone it turns to the hero and raises the
// shield, and after a short wait the zone throws a moving hero back along the world x axis. It
// never kills, and its raise goes on even when it dies meanwhile.
class ShieldEnemy : public Enemy {
 public:
  // Restarts the raise; `onAttackComplete` (the zone's push) runs after `waitToAttackComplete`.
  void Attack(std::function<void()> onAttackComplete);
  // +x when the shield faced y 90 degrees before its first frame, else -x.
  Engine::Vector3 GetDirectionRepel() const;
  std::vector<std::string> BodyPartNames() const override;
  // Seconds from the raise to the push.
  virtual float waitToAttackComplete() const { return 0.15f; }

  static constexpr float AttackTransition = 0.25f;
  static constexpr float HoldAfterPush = 2.0f;

 protected:
  void Start() override;

 private:
  Engine::Routine AttackRoutine(std::function<void()> onAttackComplete);

  Engine::RoutineHandle _attackRoutine;
  // The world rotation before the first frame, each angle in 0 to 360.
  Engine::Vector3 _rotation;
};

}  // namespace Characters
