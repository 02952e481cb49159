#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/tasks/routine.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tween/tween.h"
#include "game/enemies/enemy_properties/enemy_property.h"

namespace Characters::EnemyProperties {

// A patrol between fixed points, walking or flying: the enemy turns toward the next point, plays
// its move state, moves there in a straight line at `speed`, goes idle and pauses a random whole
// number of seconds before the next leg. The owners stop it to attack and start it again after.
class PatrolProperty : public EnemyProperty<> {
 public:
  ~PatrolProperty() override = 0;

  // Starts the patrol after `delay` seconds when there are two points or more; else nothing.
  virtual void CheckToMove();
  // The same with the first leg at once.
  virtual void Move();
  // Stops the leg where it is (its idle change and `onMoveFinish` never run) and the routine.
  virtual void CancelActions();
  bool AvailableToMove() const { return PointCount() > 1; }
  bool IsMoving() const { return isMoving; }
  // The point of the current leg; none before the first run.
  virtual std::optional<Engine::Vector3> GetTargetPosition() const { return targetPosition; }
  float GetSpeed() const { return speed; }
  // The pause at a point, in whole seconds: 1 when `wait` is 1 or less, else 1 to `wait` - 1.
  static int DrawPause(int wait);
  int NextPosIndex() const { return nextPosIndex; }

  float speed = 0.5f;
  // Seconds before the first leg of a patrol started by `CheckToMove`.
  float delay = 2.0f;
  // Bound of the pause at each point: 1 s when 1, else 1 to `wait` - 1 whole seconds.
  int wait = 5;
  std::function<void()> onMoveStart;
  std::function<void()> onMoveFinish;
  // The patrol points in visiting order.
  std::vector<Engine::Vector3> movingPositions;

  // A point that a leg would reach in this many seconds or less counts as reached.
  static constexpr float ArrivedDuration = 0.01f;
  static constexpr float MoveTransition = 0.25f;

 protected:
  // Gives an owner without facings the default pair.
  void OnAwake() override;
  virtual Engine::Routine DoMoveRoutine(bool waitDelay);
  virtual std::size_t PointCount() const = 0;
  // Builds `movingPositions` when the kind derives them; called at the start of every run.
  virtual void PreparePoints() {}
  // The animation state of a leg.
  virtual const char* MoveState() const = 0;

  bool isMoving = false;
  Engine::Tween moveTweener;
  Engine::RoutineHandle moveRoutine;
  std::optional<Engine::Vector3> targetPosition;
  int nextPosIndex = 0;

 private:
  // Seconds at `speed` from where the enemy stands to `targetPosition`.
  float DurationToTarget() const;
  // Advances to the next point that is not where the enemy stands, at most once round the
  // points; false when every point is there.
  bool SkipReachedPoints(float& duration);
  void StartLeg(float duration);
  void Warn(const std::string& what) const;
};

}  // namespace Characters::EnemyProperties
