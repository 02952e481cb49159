/*
 * Moves an enemy from point to point until it dies or the patrol is cancelled. CheckToMove and
 * Move start the same routine, with and without the opening delay; each round picks the next point
 * not yet reached, starts a tween towards it and sleeps through the travel time plus a pause. The
 * tween and the routine run side by side, so CancelActions has to stop both.
 */
#include "game/enemies/enemy_properties/patrol_property.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/tasks/delay_wait.h"
#include "engine/tween/tweens.h"
#include "game/enemies/enemy.h"

namespace Characters::EnemyProperties {
namespace {

const Engine::Declaration<PatrolProperty> patrolPropertyDeclaration = Engine::Declaration<PatrolProperty>("PatrolProperty")
                                                                          .Base<EnemyProperty<>>()
                                                                          .Field("speed", &PatrolProperty::speed)
                                                                          .Field("delay", &PatrolProperty::delay)
                                                                          .Field("wait", &PatrolProperty::wait);

const Engine::Vector3 NormalFacing{0.0f, 90.0f, 0.0f};
const Engine::Vector3 FlippedFacing{0.0f, -90.0f, 0.0f};

}  // namespace

PatrolProperty::~PatrolProperty() = default;

void PatrolProperty::OnAwake() {
  // Facings from level data win; the defaults fill an empty list only.
  if (enemy && enemy->faceRotations.empty()) enemy->faceRotations = {NormalFacing, FlippedFacing};
}

void PatrolProperty::CheckToMove() {
  if (AvailableToMove()) moveRoutine = StartRoutine(DoMoveRoutine(true));
}

void PatrolProperty::Move() {
  if (AvailableToMove()) moveRoutine = StartRoutine(DoMoveRoutine(false));
}

void PatrolProperty::CancelActions() {
  moveTweener.Kill();
  StopRoutine(moveRoutine);
  isMoving = false;
}

float PatrolProperty::DurationToTarget() const {
  // Needs a target and a speed above 0, both settled by the routine first. A distance of 6 at
  // speed 2 takes 3 s.
  return Engine::Vector3::Distance(transform().position(), *targetPosition) / speed;
}

void PatrolProperty::Warn(const std::string& what) const {
  Engine::Debug::LogWarning(std::string(MoveState()) + " patrol of " + gameObject().name() + ": " + what +
                            "; the patrol idles");
}

bool PatrolProperty::SkipReachedPoints(float& duration) {
  for (std::size_t advances = 0; duration <= ArrivedDuration; ++advances) {
    // After as many advances as there are points, each has been tried and none is far enough away.
    // Standing on the first of two points with index 0, one advance selects the second and the
    // loop ends.
    if (advances == PointCount()) return false;
    nextPosIndex = (nextPosIndex + 1) % static_cast<int>(PointCount());
    targetPosition = movingPositions[static_cast<std::size_t>(nextPosIndex)];
    duration = DurationToTarget();
  }
  return true;
}

// A wait of 1 or less gives a pause of 1, so Range is not asked for an empty or reversed span.
int PatrolProperty::DrawPause(int wait) { return wait <= 1 ? 1 : Engine::Random::Range(1, wait); }

void PatrolProperty::StartLeg(float duration) {
  // A target to the left, or straight above or below, selects the flipped facing: going from x 5
  // to x 2 flips, going back does not.
  enemy->Flip(targetPosition->x <= transform().position().x);
  enemy->ChangeAnimationStateAcceptDuplicate(MoveState(), MoveTransition);
  isMoving = true;
  if (onMoveStart) onMoveStart();
  moveTweener = Engine::Tweens::Move(transform(), *targetPosition, duration)
                    .SetEase(Engine::Ease::Linear)
                    .OnComplete([this] {
                      if (enemy) enemy->ChangeIdleAnimationState(true);
                      if (onMoveFinish) onMoveFinish();
                      // Cleared after onMoveFinish, so both callbacks run with isMoving still
                      // true.
                      isMoving = false;
                    });
}

Engine::Routine PatrolProperty::DoMoveRoutine(bool waitDelay) {
  if (!enemy || enemy->isDead || !AvailableToMove()) co_return;
  // Written as a negation so that NaN is refused too; a speed of 0 would make the travel time
  // infinite.
  if (!(speed > 0.0f)) {
    Warn("speed " + std::to_string(speed) + " is not above 0");
    co_return;
  }
  if (waitDelay) co_await Engine::WaitForSeconds(delay);
  PreparePoints();
  if (movingPositions.size() < PointCount()) co_return;
  targetPosition = movingPositions.front();
  while (alive() && enemy && !enemy->isDead) {
    float duration = DurationToTarget();
    if (!SkipReachedPoints(duration)) {
      Warn("every point lies where the enemy stands");
      co_return;
    }
    StartLeg(duration);
    // On waking, the target is still the point just reached, so its duration is near 0 and
    // SkipReachedPoints moves on. A 3 s leg with a pause of 2 starts the next leg after 5 s.
    co_await Engine::WaitForSeconds(duration + static_cast<float>(DrawPause(wait)));
  }
}

}  // namespace Characters::EnemyProperties
