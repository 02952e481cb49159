/*
 * Drives a boss that patrols and, when Attack is called, either charges at the hero or claps out a
 * shock wave. Attack clears the previous action through CancelActions and then starts one of two
 * routines; both lead back to the patrol, the charge through its tween's completion callback.
 * While _attacking is set a touch kills the hero; at other times OnCollisionEnter turns the touch
 * into damage or death for the boss. While _hitting is set Attack only restarts the countdown.
 */
#include "game/enemies/hulk.h"

#include <algorithm>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/tasks/delay_wait.h"
#include "engine/tween/tweens.h"
#include "game/characters/hero.h"
#include "game/core/util.h"
#include "game/managers/camera_manager.h"
#include "game/managers/level_manager.h"
#include "game/managers/sound_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<Hulk> hulkDeclaration = Engine::Declaration<Hulk>("Hulk")
                                                      .Base<BossEnemy>()
                                                      .Field("runSpeed", &Hulk::runSpeed)
                                                      .Field("shockWave", &Hulk::shockWave)
                                                      .Field("hulkRoarSfx", &Hulk::hulkRoarSfx)
                                                      .Field("hulkClapSfx", &Hulk::hulkClapSfx);

constexpr float RoarVolume = 0.8f;
constexpr float ClapVolume = 0.6f;
constexpr float ClapShakeIntensity = 1.0f;
constexpr float ClapShakeTime = 0.5f;

}  // namespace

void Hulk::Awake() {
  BossEnemy::Awake();
  _movableProperty = BindProperty<EnemyProperties::MovableProperty>();
}

void Hulk::Start() {
  Enemy::Start();
  // Taken once, at the start: Attack compares the hero's ground with this collider to decide
  // whether a charge can reach him.
  _landingCollider = Engine::Ref<Engine::Collider>(GetLandingCollider());
  ResumePatrol();
}

Engine::Collider* Hulk::GetLandingCollider() const {
  const std::optional<Engine::RaycastHit> hit =
      Utils::Util::GetRaycastHit(transform().position(), Engine::Vector3::down(), "Wall");
  return hit ? hit->collider : nullptr;
}

void Hulk::ResetCountDown() {
  if (bossProperty) bossProperty->ResetCountDown();
}

void Hulk::ResumePatrol() {
  if (_movableProperty) _movableProperty->CheckToMove();
}

void Hulk::PlayRoar() const {
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(hulkRoarSfx, RoarVolume);
}

void Hulk::Attack() {
  // A hit in progress puts the attack off by one more countdown instead of cutting into the hit.
  if (_hitting) {
    ResetCountDown();
    return;
  }
  Attention().Forget();
  // Has to come before the new routine starts, because it stops whatever _attackRoutine holds,
  // along with the patrol and a running charge.
  CancelActions();
  if (isDead) return;
  const Managers::LevelManager* levels = Managers::LevelManager::Instance();
  const Hero* hero = levels ? levels->currentHero.get() : nullptr;
  if (!hero) return;
  const Engine::Vector3 target = hero->transform().position();
  // A charge needs a patrol of at least two points, a hero who is standing still and the same
  // ground under both; in every other case the shock wave is used.
  const bool charge = _movableProperty && _movableProperty->AvailableToMove() && !hero->IsMoving() &&
                      hero->IsSameLandingCollider(_landingCollider.get());
  _attackRoutine = StartRoutine(charge ? RunAttack(target) : ShockWaveAttack(target));
}

Engine::Routine Hulk::RunAttack(Engine::Vector3 targetPosition) {
  // The lower bound keeps the division finite at a speed of 0. At speed 3 a hero 6 units away
  // gives a run of 2 s.
  const float moveTime = Engine::Vector3::Distance(transform().position(), targetPosition) / std::max(runSpeed, 1e-3f);
  Flip(targetPosition.x <= transform().position().x);
  if (bossProperty) bossProperty->RunCountDown(ChargeWarning);
  co_await Engine::WaitForSeconds(ChargeWarning);
  PlayRoar();
  ChangeAnimationState("Run", StateTransition);
  // Set only once the warning is over, so a touch during the warning still hurts the boss and not
  // the hero.
  _attacking = true;
  _runTweener = Engine::Tweens::Move(transform(), targetPosition, moveTime)
                    .SetEase(Engine::Ease::Linear)
                    .OnComplete([this] {
                      // The charge ends here and not in the routine, which finishes long before
                      // the tween; killing the tween leaves this cleanup to CancelActions.
                      _attacking = false;
                      ChangeAnimationState("Idle", StateTransition);
                      ResetCountDown();
                      ResumePatrol();
                    });
  co_await Engine::WaitForSeconds(0.0f);
}

Engine::Routine Hulk::ShockWaveAttack(Engine::Vector3 targetPosition) {
  ChangeAnimationStateAcceptDuplicate("Slap", StateTransition);
  PlayRoar();
  // Without a "Slap" clip the slap takes no time rather than failing.
  const Engine::AnimationClip* clip = GetAnimationClip("Slap");
  const float length = clip ? clip->length() : 0.0f;
  if (bossProperty) bossProperty->RunCountDown(length * ClapFraction);
  // The clap falls at ClapFraction of the clip, and the second wait covers the remainder, so the
  // two add up to the clip's length.
  co_await Engine::WaitForSeconds(length * ClapFraction);
  Flip(targetPosition.x <= transform().position().x);
  _attacking = true;
  // Off screen the shake and the sound are left out, but the shock wave below still goes off.
  if (IsVisible()) {
    if (Managers::CameraManager* cameras = Managers::CameraManager::Instance())
      cameras->Shake(ClapShakeIntensity, ClapShakeTime);
    if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(hulkClapSfx, ClapVolume);
  }
  if (shockWave) shockWave->Attack();
  // The next countdown starts at the clap, while the rest of the clip is still playing.
  ResetCountDown();
  co_await Engine::WaitForSeconds(length * (1.0f - ClapFraction));
  _attacking = false;
  ChangeAnimationState("Idle", StateTransition);
  ResumePatrol();
}

void Hulk::CancelActions() {
  ResetCountDown();
  // Cleared by hand, because a stopped routine does not reach the line that would clear it, and a
  // touch would go on killing the hero.
  _attacking = false;
  StopRoutine(_attackRoutine);
  _runTweener.Kill();
  if (_movableProperty) _movableProperty->CancelActions();
}

void Hulk::AddDamage() {
  BossEnemy::AddDamage();
  ResumePatrol();
}

Engine::Task<> Hulk::Hit() {
  // The flag spans the whole of the base hit, including its waits, and is what Attack tests.
  _hitting = true;
  co_await BossEnemy::Hit();
  _hitting = false;
}

void Hulk::OnCollisionEnter(const Engine::Collision& collision) {
  if (!collision.collider || !collision.collider->gameObject().CompareTag("Player")) return;
  // Only a "Player" collider that carries the hero is a touch of the hero.
  Hero* hero = collision.collider->GetComponent<Hero>();
  if (!hero) return;
  if (_attacking) {
    KillHero(*hero, KillForce, KillShakeIntensity, KillShakeTime);
    return;
  }
  if (isDead || !bossProperty) return;
  // A boss with hit points left drops its current action and takes damage, and the points are read
  // again afterwards because AddDamage may have used them up. A touch that finds none left goes on
  // to SetDead below.
  if (bossProperty->CurrentHp() >= 1) {
    CancelActions();
    AddDamage();
    if (!isDead && bossProperty->CurrentHp() >= 1) RepelHero(*hero);
    return;
  }
  SetDead();
  // A collision may report no contacts, in which case the boss's own position stands in for the
  // point of impact.
  AddAffectAfterHit(collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position());
}

}  // namespace Characters
