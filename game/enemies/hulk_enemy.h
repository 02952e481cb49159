#pragma once

#include <vector>

#include "engine/math/vector3.h"
#include "engine/physics/collision.h"
#include "engine/tasks/routine.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "game/enemies/enemy.h"

namespace Characters {

// The brute: walks its own patrol between fixed points and never attacks; the hero's first two
// touches make it stagger and bounce the hero back the way he came, the third kills it.
class HulkEnemy : public Enemy {
 public:
  // Starts the patrol (after its 2 s pause) with two points or more; else nothing.
  void CheckToMove();
  // Stops the walk where it is and the patrol.
  void CancelAttack();
  // The stagger: "Hit Front" or "Hit Behind", idle for 1 s, then the patrol again.
  Engine::Task<> Hit(bool front);
  // Turns at once to face -x (true) or +x; `isFlip` is left alone.
  void Flip(bool value) override;
  // The walk and the patrol stop, then the enemy's death.
  void SetDead() override;
  int HitCount() const { return _hitCount; }
  bool Flipped() const { return _flip; }

  // The patrol points, world positions, visited in order and then from the first again.
  std::vector<Engine::Vector3> movingPositions;
  float speed = 1.0f;

  static constexpr int Touches = 3;
  static constexpr float StartPause = 2.0f;
  static constexpr float RecoverPause = 1.0f;
  static constexpr float StateTransition = 0.25f;

 protected:
  // "Idle" and the patrol; the brute has no outline.
  void Start() override;
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  Engine::Routine Move();
  // Starts a patrol routine, stopping the one held before so only one ever runs.
  void StartPatrol();

  int _hitCount = Touches;
  Engine::Tween _tweener;
  Engine::RoutineHandle _moveRoutine;
  Engine::Vector3 _targetPosition;
  int _nextPosIndex = 0;
  bool _flip = false;
};

}  // namespace Characters
