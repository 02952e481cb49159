/*
 * Runs a teleporting boss that fights through triggers rather than collisions. A ranged one
 * repeats a shooting cycle, each round waiting for the previous missile to be gone. Being hit cuts
 * this short: the boss goes limp, recovers, moves to the next point, strikes around itself and
 * then resumes shooting if it had been doing so. The strike and the shooting are separate routines
 * that CancelActions stops together, and _attacking decides whether a touch kills the hero or
 * hurts the boss.
 */
#include "game/enemies/electro.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/tasks/condition_wait.h"
#include "engine/tasks/delay_wait.h"
#include "game/characters/hero.h"
#include "game/core/effect_type.h"
#include "game/core/sfx.h"
#include "game/core/util.h"
#include "game/managers/sound_manager.h"
#include "game/managers/vfx_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<Electro> electroDeclaration =
    Engine::Declaration<Electro>("Electro")
        .Base<BossEnemy>()
        .Field("ranger", &Electro::ranger)
        .Field("lightningExplosionEffect", &Electro::lightningExplosionEffect)
        .Field("movePoints", &Electro::movePoints)
        .Field("lightningExplosionSfx", &Electro::lightningExplosionSfx)
        .Field("shootSfx", &Electro::shootSfx)
        .Field("shootEffect", &Electro::shootEffect)
        .Field("teleportSfx", &Electro::teleportSfx)
        .Field("explosionMissile", &Electro::explosionMissile)
        .Field("hand", &Electro::hand)
        .Field("shootPos", &Electro::shootPos);

constexpr float StateTransition = 0.25f;
constexpr float SameDirection = 1e-5f;

}  // namespace

void Electro::Start() {
  Enemy::Start();
  BecomeTrigger();
  if (ranger) StartAutoAttack();
}

// As a kinematic trigger the boss is not pushed about, and a hero's touch arrives in
// OnTriggerEnter instead of the base's OnCollisionEnter.
void Electro::BecomeTrigger() {
  if (Rigidbody) Rigidbody->SetIsKinematic(true);
  if (Collider) Collider->SetIsTrigger(true);
}

void Electro::StartAutoAttack() {
  StopRoutine(_autoAttackRoutine);
  _autoAttackRoutine = StartRoutine(AutoAttack());
  // Remembers that shooting was once started, so that Hit takes it up again only for a boss that
  // was already doing it.
  _autoAttackStarted = true;
}

Engine::Vector3 Electro::GetShootDirection() const {
  if (!shootPos || !chest) return Engine::Vector3::zero();
  const Engine::Vector3 offset = shootPos->position() - chest->position();
  // Points that nearly coincide give no usable direction, so zero is returned rather than a
  // normalised rounding error.
  return offset.magnitude() <= SameDirection ? Engine::Vector3::zero() : offset.normalized();
}

Engine::Routine Electro::AutoAttack() {
  co_await Engine::WaitForSeconds(FirstShotPause);
  while (true) {
    Flip(!isFlip);
    if (explosionMissile) explosionMissile->Prepare();
    ChangeAnimationStateAcceptDuplicate("Shoot", StateTransition);
    if (bossProperty) bossProperty->RunCountDown(ShotWarning);
    co_await Engine::WaitForSeconds(ShotWarning);
    // The fill may land its last step after this frame's wake-up: stopped, the bar stays empty.
    if (bossProperty) bossProperty->CancelActions();
    // The boss may have died or the missile vanished during the warning; either one ends the cycle
    // for good.
    if (isDead || !explosionMissile) co_return;
    Weapons::ExplosionMissile* missile = explosionMissile.get();
    if (hand) missile->transform().SetPosition(hand->position());
    // Taken after the warning, when the shooting pose has moved the arm, so that the shot follows
    // the current line from chest to shootPos.
    const Engine::Vector3 dir = GetShootDirection();
    missile->Shoot(dir);
    if (chest) chest->SetUp(dir);
    Utils::Util::PlayEffect(shootEffect.get());
    PlayIfOnScreen(shootSfx);
    // A missing missile also ends the wait; otherwise the routine would hang here. The next round
    // then stops at its own missile check.
    co_await Engine::WaitUntil([this] { return !explosionMissile || explosionMissile->IsDestroy(); });
  }
}

void Electro::Attack(std::function<void()> onAttackComplete) {
  // Stops the shooting cycle as well as an earlier strike, so a caller that wants shooting to go
  // on must restart it after this call.
  CancelActions();
  _attackRoutine = StartRoutine(DoAttack(std::move(onAttackComplete)));
}

Engine::Routine Electro::DoAttack(std::function<void()> onAttackComplete) {
  Attention().Forget();
  if (bossProperty) bossProperty->RunCountDown(StrikeWarning);
  co_await Engine::WaitForSeconds(0.2f);
  ChangeAnimationStateAcceptDuplicate("Attack", StateTransition);
  co_await Engine::WaitForSeconds(0.1f);
  // The lethal window opens 0.3 s after the strike starts and closes at about 0.5 s, just after
  // the explosion effect and the callback.
  _attacking = true;
  co_await Engine::WaitForSeconds(0.2f);
  Utils::Util::PlayEffect(lightningExplosionEffect.get());
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance(); sound && IsVisible())
    sound->PlaySfx(lightningExplosionSfx, 1.0f);
  if (onAttackComplete) onAttackComplete();
  _attacking = false;
  if (bossProperty) bossProperty->ResetCountDown();
  ChangeAnimationState("Idle", StateTransition);
}

void Electro::CancelActions() {
  StopRoutine(_attackRoutine);
  StopRoutine(_autoAttackRoutine);
}

void Electro::OnTriggerEnter(Engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (_attacking) {
    // Only a live hero on the collider dies; a "Player" collider without one is left alone.
    if (Hero* hero = other.GetComponent<Hero>()) KillHero(*hero, KillForce, KillShakeIntensity, KillShakeTime);
    // During the strike a touch never costs the boss a hit point, whether or not a hero was found.
    return;
  }
  if (isDead || !bossProperty) return;
  const Engine::Vector3 point = other.ClosestPointOnBounds(other.transform().position());
  if (bossProperty->CurrentHp() >= 1) {
    // Stopped before the damage is passed on, so that this cannot cut off anything AddDamage
    // itself sets going.
    CancelActions();
    bossProperty->AddDamage();
    // Checked again because the hit may have used up the last point; the push here is only for a
    // boss that still has some left.
    if (!isDead && bossProperty->CurrentHp() >= 1) AddAffectAfterHit(point);
    return;
  }
  SetDead();
  AddAffectAfterHit(point);
}

Engine::Task<> Electro::Hit() {
  CancelActions();
  // Judged where the boss stands, before the ragdoll takes its collider.
  const bool onScreen = IsVisible();
  EnableRagDoll();
  if (Managers::VfxManager* effects = Managers::VfxManager::Instance(); effects && chest)
    effects->AddEffect(chest->position(), Korvo::EffectType::Blood);
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance(); sound && onScreen) {
    sound->PlaySfx(Korvo::Sfx::Kick, 1.0f);
    sound->PlaySfx(Korvo::Sfx::Dead, 1.0f);
  }
  co_await Engine::Delay(LimpTime);
  // A boss that died while limp stays a ragdoll and neither teleports nor strikes.
  if (isDead) co_return;
  DisableRagDoll();
  // Applied again after the ragdoll is switched off, so that touches go on arriving as triggers.
  BecomeTrigger();
  if (!movePoints.empty()) {
    // The index wraps on use: with three points the hits visit 0, 1, 2, and the stored 3 then
    // becomes 0. An empty entry leaves the boss in place but still uses up its turn.
    if (_movePointIndex >= static_cast<int>(movePoints.size())) _movePointIndex = 0;
    if (const Engine::Ref<Engine::Transform>& point = movePoints[static_cast<std::size_t>(_movePointIndex)])
      transform().SetPosition(point->position());
    PlayIfOnScreen(teleportSfx);
  }
  Flip(!isFlip);
  ++_movePointIndex;
  Attack(nullptr);
  // Has to come after Attack, whose CancelActions would stop a shooting routine started earlier.
  // The two then run side by side, with the first shot held back by FirstShotPause.
  if (_autoAttackStarted && ranger) StartAutoAttack();
}

}  // namespace Characters
