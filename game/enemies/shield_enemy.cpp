/*
 * Times a shield raise and runs the caller's push in the middle of it. Attack replaces any raise
 * in progress with a new routine, which turns to the hero, plays the clip, waits, calls back and
 * later returns to idle. The push direction comes from the rotation saved at Start, so turning
 * during an attack does not change it.
 */
#include "game/enemies/shield_enemy.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/tasks/delay_wait.h"
#include "game/managers/level_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<ShieldEnemy> shieldEnemyDeclaration = Engine::Declaration<ShieldEnemy>("ShieldEnemy").Base<Enemy>();

// The y angle of a shield that pushes toward +x; a rotation read back from its quaternion may
// differ from the angle it was given by rounding.
constexpr float RepelRightAngle = 90.0f;
// In degrees: 90.0005 still counts as 90, while 90.01 does not.
constexpr float AngleRounding = 1e-3f;

}  // namespace

void ShieldEnemy::Start() {
  _rotation = transform().eulerAngles();
  Enemy::Start();
}

std::vector<std::string> ShieldEnemy::BodyPartNames() const {
  return {"Shoulder_L", "Shoulder_R", "Head_M", "Hip_L", "Hip_R"};
}

Engine::Vector3 ShieldEnemy::GetDirectionRepel() const {
  return std::abs(_rotation.y - RepelRightAngle) <= AngleRounding ? Engine::Vector3{1, 0, 0} : Engine::Vector3{-1, 0, 0};
}

void ShieldEnemy::Attack(std::function<void()> onAttackComplete) {
  // A raise restarted before its push loses that push; just the new callback will run.
  StopRoutine(_attackRoutine);
  _attackRoutine = StartRoutine(AttackRoutine(std::move(onAttackComplete)));
}

Engine::Routine ShieldEnemy::AttackRoutine(std::function<void()> onAttackComplete) {
  if (isDead) co_return;
  const Managers::LevelManager* levels = Managers::LevelManager::Instance();
  if (levels && levels->currentHero) Flip(transform().position().x >= levels->currentHero->transform().position().x);
  ChangeAnimationStateAcceptDuplicate("Attack", AttackTransition);
  // By default the push comes 0.15 s after the raise and idle 2 s later, 2.15 s in all.
  co_await Engine::WaitForSeconds(waitToAttackComplete());
  // Calling an empty std::function would throw.
  if (onAttackComplete) onAttackComplete();
  co_await Engine::WaitForSeconds(HoldAfterPush);
  ChangeIdleAnimationState(false);
}

}  // namespace Characters
