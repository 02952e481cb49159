/*
 * Drives a stationary boss through one endless routine: aim, load, one volley for each entry of
 * `shootDeltaRotates`, rest. Attack replaces the running routine, so the start and each hit share
 * one entry point and two loops never overlap. Guns, missiles and saved start rotations are
 * matched by index: Shoot turns gun i, and Fire then launches missile i from its tip. The missiles
 * are reused, so the loop waits until they have burst before Prepare readies them for the next
 * volley.
 */
#include "game/enemies/rhino_ranger.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/tasks/condition_wait.h"
#include "engine/tasks/delay_wait.h"
#include "engine/tween/tweens.h"
#include "game/core/effect_type.h"
#include "game/managers/vfx_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<RhinoRanger> rhinoRangerDeclaration =
    Engine::Declaration<RhinoRanger>("RhinoRanger")
        .Base<BossEnemy>()
        .Field("guns", &RhinoRanger::guns)
        .Field("shootDeltaRotates", &RhinoRanger::shootDeltaRotates)
        .Field("leftHand", &RhinoRanger::leftHand)
        .Field("missiles", &RhinoRanger::missiles)
        .Field("aimSfx", &RhinoRanger::aimSfx)
        .Field("shootSfx", &RhinoRanger::shootSfx);

constexpr float ShotShakeIntensity = 1.0f;
constexpr float ShotShakeTime = 0.1f;
constexpr float AimShakeIntensity = 1.0f;
constexpr float AimShakeTime = 0.2f;

}  // namespace

void RhinoRanger::Awake() {
  BossEnemy::Awake();
  HoldBodyKinematic();
}

void RhinoRanger::Start() {
  Enemy::Start();
  if (guns.empty()) return;
  _oldGunRotations.clear();
  // An empty entry still stores a zero rotation, so the later indices stay in step with `guns`.
  for (const Engine::Ref<Weapons::RhinoGun>& gun : guns)
    _oldGunRotations.push_back(gun ? gun->transform().localEulerAngles() : Engine::Vector3::zero());
  Attack();
}

void RhinoRanger::Attack() {
  CancelActions();
  _attackRoutine = StartRoutine(DoAttack());
}

void RhinoRanger::CancelActions() { StopRoutine(_attackRoutine); }

void RhinoRanger::AddDamage() {
  BossEnemy::AddDamage();
  // After the killing hit the loop's first check ends it.
  Attack();
}

void RhinoRanger::SetDead() {
  // The loop is stopped first so that no further volley starts from a dead boss.
  CancelActions();
  BossEnemy::SetDead();
  // A gun that is also the boss's weapon has just been dropped with it: each drops once.
  for (const Engine::Ref<Weapons::RhinoGun>& gun : guns)
    if (gun && !gun->IsDropped()) gun->Drop();
}

bool RhinoRanger::EveryMissileBurst() const {
  // Empty entries count as burst, and an empty list gives true, so a missing missile cannot hold
  // up the loop.
  return std::all_of(missiles.begin(), missiles.end(),
                     [](const Engine::Ref<Weapons::ExplosionMissile>& missile) { return !missile || missile->IsDestroy(); });
}

void RhinoRanger::Prepare() {
  for (const Engine::Ref<Weapons::ExplosionMissile>& missile : missiles)
    if (missile) missile->Prepare();
}

Engine::Routine RhinoRanger::DoAttack() {
  co_await Engine::WaitForSeconds(FirstAimPause);
  while (!isDead) {
    ChangeAnimationStateAcceptDuplicate("Aim", StateTransition);
    if (bossProperty) {
      // The countdown spans the aim and the loading, 1.458 + 0.5 = 1.958 s, and so runs out as the
      // first volley is fired.
      bossProperty->RunCountDown(AimWarning);
      PlayIfOnScreen(bossProperty->idleSfx);
    }
    co_await Engine::WaitForSeconds(AimTime);
    ChangeAnimationState("Loading", StateTransition);
    co_await Engine::WaitForSeconds(LoadTime);
    for (const float rotate : shootDeltaRotates) {
      Shoot(rotate);
      ShakeIfOnScreen(ShotShakeIntensity, ShotShakeTime);
      co_await Engine::WaitForSeconds(AfterShot);
      ChangeAnimationState("Loading", StateTransition);
      // With the pauses around it, a volley takes at least 0.625 + 0.2 = 0.825 s, longer while a
      // missile is still in flight.
      co_await Engine::WaitUntil([this] { return EveryMissileBurst(); });
      co_await Engine::WaitForSeconds(AfterBurst);
      Prepare();
    }
    if (bossProperty) bossProperty->ResetCountDown();
    ChangeAnimationState("Loading", StateTransition);
    co_await Engine::WaitForSeconds(LoadTime);
    ChangeAnimationState("Idle", StateTransition);
    co_await Engine::WaitForSeconds(RestTime);
  }
}

void RhinoRanger::Shoot(float shootRotate) {
  // The shorter length keeps both lookups in range if the lists differ in size.
  const std::size_t count = std::min(guns.size(), _oldGunRotations.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (!guns[i]) continue;
    Engine::Vector3 rotation = _oldGunRotations[i];
    // Taken from the saved start yaw, not the present one, so offsets do not add up: from 90, the
    // entries 10 and -10 give 80 and 100.
    rotation.y -= shootRotate;
    const Engine::Ref<RhinoRanger> self(this);
    // The shot waits for the turn to complete because Fire reads the gun's tip and direction. The
    // Ref is tested in case the boss is gone by then.
    Engine::Tweens::LocalRotate(guns[i]->transform(), rotation, 0.0f).OnComplete([self, i] {
      if (self) self->Fire(i);
    });
  }
}

void RhinoRanger::Fire(std::size_t gun) {
  ChangeAnimationStateAcceptDuplicate("Shoot", StateTransition);
  PlayIfOnScreen(shootSfx);
  Weapons::RhinoGun* weapon = guns[gun].get();
  if (!weapon) return;
  weapon->Shoot();
  // A gun without a missile of its own has already made its shot; there is just nothing to launch.
  if (gun >= missiles.size() || !missiles[gun]) return;
  Weapons::ExplosionMissile& missile = *missiles[gun];
  missile.transform().SetPosition(weapon->GetGunTipPosition());
  const Engine::Vector3 direction = weapon->GetDirection();
  // Dropping z keeps the flight in the x-y plane.
  missile.Shoot({direction.x, direction.y, 0.0f});
}

void RhinoRanger::PlayAimSfx() {
  ShakeIfOnScreen(AimShakeIntensity, AimShakeTime);
  PlayIfOnScreen(aimSfx);
  // Unlike the shake and the cry, the effect does not go through an on-screen helper.
  if (Managers::VfxManager* effects = Managers::VfxManager::Instance(); effects && leftHand)
    effects->AddEffect(leftHand->position(), Korvo::EffectType::TentacleCollision);
}

}  // namespace Characters
