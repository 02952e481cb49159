/*
 * Walks an enemy along x coordinates set in the level, one straight tween per leg, from Start
 * until SetDead. The routine picks the target, StartLeg turns the enemy and starts the tween, and
 * the routine then sleeps for the leg's duration plus a pause, so the two keep step by calculation
 * and not by a callback. SetDead has to stop both, because the tween runs apart from the routine.
 */
#include "game/enemies/fire_enemy.h"

#include <string>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/tasks/delay_wait.h"
#include "engine/tween/tweens.h"
#include "game/enemies/weapons/fire_gun.h"

namespace Characters {
namespace {

const Engine::Declaration<FireEnemy> fireEnemyDeclaration = Engine::Declaration<FireEnemy>("FireEnemy")
                                                                .Base<Enemy>()
                                                                .Field("props", &FireEnemy::props)
                                                                .Field("movingPoints", &FireEnemy::movingPoints)
                                                                .Field("speed", &FireEnemy::speed);

}  // namespace

void FireEnemy::Start() {
  Enemy::Start();
  CheckToMove();
}

void FireEnemy::CheckToMove() {
  if (movingPoints.size() > 1) _moveRoutine = StartRoutine(DoMoveRoutine());
}

float FireEnemy::DurationToTarget() const {
  return Engine::Vector3::Distance(transform().position(), _targetPosition) / speed;
}

void FireEnemy::StartLeg(float duration) {
  Flip(_targetPosition.x <= transform().position().x);
  ChangeAnimationState("Walk", StateTransition);
  _tweener = Engine::Tweens::Move(transform(), _targetPosition, duration)
                 .SetEase(Engine::Ease::Linear)
                 .OnComplete([this] { ChangeAnimationState("Idle", StateTransition); });
}

Engine::Routine FireEnemy::DoMoveRoutine() {
  if (isDead || movingPoints.size() <= 1) co_return;
  // Written as a negation so that a NaN speed is refused as well; the speed is a divisor in
  // DurationToTarget.
  if (!(speed > 0.0f)) {
    Engine::Debug::LogWarning("FireEnemy " + name() + ": speed " + std::to_string(speed) +
                              " is not above 0; the patrol idles");
    co_return;
  }
  co_await Engine::WaitForSeconds(StartWait);
  // Built once, after the start wait: the points take their y and z from where the enemy stands at
  // that moment.
  if (_movingPositions.empty()) {
    const Engine::Vector3 at = transform().position();
    for (const float x : movingPoints) _movingPositions.push_back({x, at.y, at.z});
  }
  _targetPosition = _movingPositions.front();
  while (alive() && !isDead) {
    // With points at x 0 and 4, speed 2 and the enemy at 0, the first duration is 0, so index 1
    // becomes the target and the leg takes 2 s.
    float duration = DurationToTarget();
    // One advance only: the next point is walked to even when it too is where the enemy stands.
    if (duration <= ArrivedDuration) {
      _nextPosIndex = (_nextPosIndex + 1) % static_cast<int>(_movingPositions.size());
      _targetPosition = _movingPositions[static_cast<std::size_t>(_nextPosIndex)];
      duration = DurationToTarget();
    }
    StartLeg(duration);
    // The pause of at least 1 s also keeps the loop from spinning when the duration is 0.
    co_await Engine::WaitForSeconds(duration + static_cast<float>(Engine::Random::Range(1, LongestPause + 1)));
  }
}

void FireEnemy::SetDead() {
  Enemy::SetDead();
  for (const auto& prop : props)
    if (prop) prop->Drop();
  if (auto* gun = dynamic_cast<Weapons::FireEnemy::FireGun*>(enemyWeapon.get())) gun->SetEffectActive(false);
  StopRoutine(_moveRoutine);
  _tweener.Kill();
}

}  // namespace Characters
