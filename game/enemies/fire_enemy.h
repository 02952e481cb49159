#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/tasks/routine.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tween/tween.h"
#include "game/enemies/enemy.h"
#include "game/enemies/weapons/enemy_weapon.h"

namespace Characters {

// An enemy with a fire gun and a back pack that walks its own patrol from its start to its death.
// Its zone only warns the hero; nothing of its own kills. At its death its props fall and the
// flame goes out.
class FireEnemy final : public Enemy {
 public:
  // Starts the patrol when there are two points or more.
  void CheckToMove();
  // Death, props dropped, the flame out, the patrol stopped.
  void SetDead() override;

  // Further props, dropped at death (level data).
  std::vector<Engine::Ref<Weapons::EnemyWeapon>> props;
  // The x coordinates of the patrol points, in visiting order (level data).
  std::vector<float> movingPoints;
  // Units per second (level data); a patrol at 0 or less does not move.
  float speed = 0.0f;

  static constexpr float StartWait = 2.0f;
  static constexpr float ArrivedDuration = 0.01f;
  static constexpr float StateTransition = 0.25f;
  static constexpr int LongestPause = 2;

 protected:
  void Start() override;

 private:
  Engine::Routine DoMoveRoutine();
  float DurationToTarget() const;
  void StartLeg(float duration);

  std::vector<Engine::Vector3> _movingPositions;
  Engine::Tween _tweener;
  Engine::RoutineHandle _moveRoutine;
  Engine::Vector3 _targetPosition;
  int _nextPosIndex = 0;
};

}  // namespace Characters
