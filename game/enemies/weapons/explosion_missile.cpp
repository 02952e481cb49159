/*
 * A tween, not physics, carries the missile to the wall point found when it is shot. The flight
 * ends in Explosion, on arrival or earlier when the trigger meets the hero, and the blast then
 * kills around the spot reached. Prepare and Shoot reset the state flags and Shoot switches the
 * collider and flight effect back on, so one object can be fired repeatedly.
 */
#include "game/enemies/weapons/explosion_missile.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/physics/physics.h"
#include "engine/platform/haptic_preset.h"
#include "engine/tween/tweens.h"
#include "game/core/util.h"
#include "game/enemies/boss_enemy.h"
#include "game/managers/camera_manager.h"
#include "game/managers/sound_manager.h"
#include "game/managers/vibrate_manager.h"

namespace Weapons {
namespace {

const Engine::Declaration<ExplosionMissile> explosionMissileDeclaration =
    Engine::Declaration<ExplosionMissile>("ExplosionMissile")
        .Field("activeEffect", &ExplosionMissile::activeEffect)
        .Field("explosionEffect", &ExplosionMissile::explosionEffect)
        .Field("explosionSfx", &ExplosionMissile::explosionSfx)
        .Field("speed", &ExplosionMissile::speed)
        .Field("radius", &ExplosionMissile::radius);

void SetEffectShown(const Engine::Ref<Engine::ParticleSystem>& effect, bool shown) {
  if (!effect) return;
  effect->gameObject().SetActive(shown);
  if (shown) effect->Play();
}

}  // namespace

void ExplosionMissile::Awake() {
  _collider = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>());
  // Shoot shrinks the effect to zero and grows it back, so its full size has to be remembered
  // beforehand.
  if (activeEffect) _activeScale = activeEffect->transform().localScale();
}

void ExplosionMissile::Prepare() {
  _isDestroy = false;
  _isReady = true;
  _isShooting = false;
}

void ExplosionMissile::Shoot(Engine::Vector3 dir) {
  const std::optional<Engine::RaycastHit> hit = Utils::Util::GetRaycastHit(transform().position(), dir, "Wall");
  // Without a wall there is no end point, and the missile keeps its current state.
  if (!hit) return;
  _isShooting = true;
  _isDestroy = false;
  _isReady = false;
  if (!_collider) _collider = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>());
  if (_collider) _collider->SetEnabled(true);
  gameObject().SetActive(true);
  if (explosionEffect) explosionEffect->gameObject().SetActive(false);
  SetEffectShown(activeEffect, true);
  if (activeEffect) {
    activeEffect->transform().SetLocalScale(Engine::Vector3::zero());
    Engine::Tweens::Scale(activeEffect->transform(), _activeScale, GrowTime);
  }
  // The duration follows from a constant speed: 12 units at speed 6 take 2 s. The floor of 0.001
  // keeps a zero or negative speed from dividing by zero or giving a negative time.
  const float duration = Engine::Vector3::Distance(transform().position(), hit->point) / std::max(speed, 1e-3f);
  // A missile shot again in flight must not keep the old flight, which would burst it later.
  _moveTweener.Kill();
  _moveTweener = Engine::Tweens::Move(transform(), hit->point, duration)
                     .SetEase(Engine::Ease::Linear)
                     .OnComplete([this] { Explosion(); });
}

void ExplosionMissile::OnTriggerEnter(Engine::Collider& other) {
  // Other colliders, enemies included, do not stop the flight; they can still die in the blast.
  if (!other.gameObject().CompareTag("Player")) return;
  // Stopped first, or the flight would go on to the wall and its completion would set off a second
  // blast.
  _moveTweener.Kill();
  Explosion();
}

void ExplosionMissile::Explosion() {
  const Managers::CameraManager* cameras = Managers::CameraManager::Instance();
  // Judged where the missile is now, before its collider is switched off.
  const bool onScreen = cameras && cameras->CheckObjectIsVisible(_collider.get());
  _isDestroy = true;
  _isShooting = false;
  if (activeEffect) activeEffect->gameObject().SetActive(false);
  SetEffectShown(explosionEffect, true);
  if (_collider) _collider->SetEnabled(false);
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance(); onScreen && sound)
    sound->PlaySfx(explosionSfx, 1.0f);
  KillAround();
}

void ExplosionMissile::KillAround() {
  // Victims are gathered before any is killed, so deaths and dismembering cannot disturb the scan.
  // The search keeps a character with several colliders from being listed twice, and bosses are
  // left out.
  std::vector<Characters::Character*> victims;
  for (Engine::Collider* collider : Engine::Physics::OverlapSphere(transform().position(), radius)) {
    if (!collider->gameObject().CompareTag("Player") && !collider->gameObject().CompareTag("Enemy")) continue;
    auto* character = collider->GetComponent<Characters::Character>();
    if (!character || character->isDead || dynamic_cast<Characters::BossEnemy*>(character)) continue;
    if (std::find(victims.begin(), victims.end(), character) == victims.end()) victims.push_back(character);
  }
  for (Characters::Character* victim : victims) {
    // Tested again in case an earlier death in this loop has already brought this one down.
    // Vibration and shake repeat for each victim killed here.
    if (victim->isDead) continue;
    victim->SetDead();
    victim->DismemberedBody(DismemberSlot);
    if (const Managers::VibrateManager* vibrate = Managers::VibrateManager::Instance())
      vibrate->Vibrate(Engine::HapticPreset::LightImpact);
    if (Managers::CameraManager* cameras = Managers::CameraManager::Instance()) cameras->Shake(ShakeIntensity, ShakeTime);
  }
}

}  // namespace Weapons
