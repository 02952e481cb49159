/*
 * Cycles a boss through warning, run, crash and stun. Run warns and sets the movable property
 * going; the property's finish callback reaches OnMoveComplete, which starts Stun, and Stun ends
 * by calling Run again. A touch during the run kills the hero, while one at other times damages
 * the boss and starts a fresh Run. The waits hold tokens from `_tokenSource`, so cancelling it
 * reaches the waits of the current cycle, and `isDead` is tested again after waits because a hit
 * may land during them.
 */
#include "game/enemies/rhino_runner.h"

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/tasks/delay_wait.h"
#include "game/characters/hero.h"
#include "game/core/effect_type.h"
#include "game/core/util.h"
#include "game/managers/sound_manager.h"
#include "game/managers/vfx_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<RhinoRunner> rhinoRunnerDeclaration =
    Engine::Declaration<RhinoRunner>("RhinoRunner")
        .Base<BossEnemy>()
        .Field("waitStun", &RhinoRunner::waitStun)
        .Field("waitToRun", &RhinoRunner::waitToRun)
        .Field("impactPoint", &RhinoRunner::impactPoint)
        .Field("trailEffect", &RhinoRunner::trailEffect)
        .Field("stunEffect", &RhinoRunner::stunEffect)
        .Field("wallImpactSfx", &RhinoRunner::wallImpactSfx)
        .Field("stunSfx", &RhinoRunner::stunSfx)
        .Field("runSfx", &RhinoRunner::runSfx);

constexpr float CrashShakeIntensity = 1.0f;
constexpr float CrashShakeTime = 0.1f;

}  // namespace

void RhinoRunner::Awake() {
  BossEnemy::Awake();
  HoldBodyKinematic();
  _movableProperty = BindProperty<EnemyProperties::MovableProperty>();
  // This callback closes the cycle: without it a finished run would lead to no stun and no next
  // run. It is bound before Start launches the first Run.
  if (_movableProperty) _movableProperty->onMoveFinish = [this] { OnMoveComplete(); };
}

void RhinoRunner::Start() {
  ChangeIdleAnimationState(false);
  Run(FirstRunDelay).Forget();
}

void RhinoRunner::OnDestroy() {
  // Pending waits belong to tasks that use this object, so they are cancelled before the base
  // tears it down.
  _tokenSource.Cancel();
  BossEnemy::OnDestroy();
}

void RhinoRunner::SetTrail(bool enabled) const {
  if (trailEffect) trailEffect->SetEnabled(enabled);
}

void RhinoRunner::SetStunShown(bool shown) const {
  if (shown)
    Utils::Util::PlayEffect(stunEffect.get());
  else if (stunEffect)
    stunEffect->gameObject().SetActive(false);
}

Engine::Task<> RhinoRunner::Delay(float time) {
  // The token is taken when the wait begins, so a wait stays tied to that source even after
  // CancelActions puts a new one in its place.
  const Engine::CancellationToken token = _tokenSource.Token();
  co_await Engine::Delay(time, token);
}

Engine::Task<> RhinoRunner::Run(float delay) {
  // With the default values the first run starts 0.5 + 1.0 = 1.5 s after Start; coming from Stun
  // the delay is 0 and just the warning is waited for.
  if (delay != 0.0f) co_await Delay(delay);
  // A hit that killed the boss leaves its corpse where it fell.
  if (isDead) co_return;
  SetStunShown(false);
  if (_movableProperty) {
    // The warning is given from the property's target position; without one the rhino stays where
    // it is.
    if (const std::optional<Engine::Vector3> target = _movableProperty->GetTargetPosition()) transform().SetPosition(*target);
  }
  if (bossProperty) {
    PlayIfOnScreen(bossProperty->idleSfx);
    bossProperty->RunCountDown(waitToRun);
  }
  co_await Delay(waitToRun);
  if (isDead || !_movableProperty) co_return;
  _movableProperty->Move();
  // The trail stays lit after the crash until the stun clip has ended.
  SetTrail(true);
}

void RhinoRunner::OnMoveComplete() {
  ShakeIfOnScreen(CrashShakeIntensity, CrashShakeTime);
  PlayIfOnScreen(wallImpactSfx);
  if (Managers::VfxManager* effects = Managers::VfxManager::Instance(); effects && impactPoint)
    effects->AddEffect(impactPoint->position(), Korvo::EffectType::TentacleCollision);
  Stun().Forget();
}

Engine::Task<> RhinoRunner::Stun() {
  SetStunShown(true);
  if (bossProperty) bossProperty->ResetCountDown();
  if (_movableProperty) _movableProperty->CancelActions();
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance(); sound && IsVisible())
    sound->PlaySfxDelay(stunSfx, StunSfxDelay, StunSfxVolume).Forget();
  const Engine::CancellationToken token = _tokenSource.Token();
  const std::string stun = "Stun";
  co_await ChangeAndWaitAnimationState(stun, token, StateTransition);
  ChangeAnimationState("Idle", StateTransition);
  SetTrail(false);
  co_await Delay(waitStun);
  SetStunShown(false);
  if (isDead) co_return;
  // Run returns once the movement has begun, so this task ends too; the next Stun comes from the
  // callback and the calls do not nest deeper with each cycle.
  co_await Run(0.0f);
}

void RhinoRunner::CancelActions() {
  if (_movableProperty) _movableProperty->CancelActions();
  _tokenSource.Cancel();
  // A cancelled source stays cancelled, so without a new one later waits would start with a dead
  // token.
  _tokenSource = Engine::CancellationTokenSource();
  SetTrail(false);
}

void RhinoRunner::AddDamage() {
  SetStunShown(false);
  // The base hit comes first because it settles `isDead`, which decides whether a new run follows.
  BossEnemy::AddDamage();
  // The killing hit starts no run: the corpse stays still and quiet.
  if (!isDead) Run(FirstRunDelay).Forget();
}

void RhinoRunner::SetDead() {
  BossEnemy::SetDead();
  SetTrail(false);
}

void RhinoRunner::PlayRunSfx() { PlayIfOnScreen(runSfx); }

void RhinoRunner::OnCollisionEnter(const Engine::Collision& collision) {
  if (!collision.collider || !collision.collider->gameObject().CompareTag("Player") || isDead) return;
  Hero* hero = collision.collider->GetComponent<Hero>();
  if (!hero) return;
  // Tested before any damage: a touch during the run costs the boss nothing.
  if (Running()) {
    KillHero(*hero, KillForce);
    return;
  }
  AddDamage();
  if (!isDead) RepelHero(*hero);
}

}  // namespace Characters
