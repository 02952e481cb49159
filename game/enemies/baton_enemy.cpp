/*
 * Runs a melee strike as one routine that interrupts the patrol and resumes it afterwards. Awake
 * binds the optional movement and skin parts, Start sets them going, and Attack replaces any
 * running strike. Death stops both the patrol and the strike.
 */
#include "game/enemies/baton_enemy.h"

#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/tasks/delay_wait.h"

namespace Characters {
namespace {

const Engine::Declaration<BatonEnemy> batonEnemyDeclaration = Engine::Declaration<BatonEnemy>("BatonEnemy").Base<Enemy>();

}  // namespace

void BatonEnemy::Awake() {
  Enemy::Awake();
  movableProperty = BindProperty<EnemyProperties::MovableProperty>();
  if (!movableProperty) Engine::Debug::LogWarning("BatonEnemy " + name() + ": no MovableProperty; it stands still");
  _skinProperty = BindProperty<EnemyProperties::SkinProperty>();
  if (!GetAnimationClip(AttackState))
    Engine::Debug::LogWarning("BatonEnemy " + name() + ": no \"Attack\" clip; its blow is judged at once");
}

void BatonEnemy::Start() {
  Enemy::Start();
  if (movableProperty) movableProperty->CheckToMove();
  if (_skinProperty) _skinProperty->UseSkin();
}

void BatonEnemy::Attack(std::function<void()> onAttackComplete) {
  // Stopping the old strike first keeps one routine at a time; a strike stopped before its blow
  // never runs its callback.
  StopRoutine(_attackRoutine);
  _attackRoutine = StartRoutine(AttackRoutine(std::move(onAttackComplete)));
}

Engine::Routine BatonEnemy::AttackRoutine(std::function<void()> onAttackComplete) {
  if (isDead) co_return;
  CancelActions();
  ChangeAnimationState(AttackState, AttackTransition);
  const Engine::AnimationClip* clip = GetAnimationClip(AttackState);
  const float length = clip ? clip->length() : 0.0f;
  // With a 1 s clip and the default 0.35, the blow is judged at 0.35 s and the remaining 0.65 s
  // plays out below. Without a clip both waits are zero long.
  co_await Engine::WaitForSeconds(length * WaitToInvokeAttackComplete());
  if (onAttackComplete) onAttackComplete();
  co_await Engine::WaitForSeconds(length * (1.0f - WaitToInvokeAttackComplete()));
  ChangeIdleAnimationState(false);
  if (movableProperty) movableProperty->CheckToMove();
}

void BatonEnemy::CancelActions() {
  if (movableProperty) movableProperty->CancelActions();
}

void BatonEnemy::SetDead() {
  Enemy::SetDead();
  if (movableProperty) movableProperty->CancelActions();
  StopRoutine(_attackRoutine);
}

}  // namespace Characters
