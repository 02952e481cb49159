/*
 * The bomb cycles through hand, flight and blast on two flags: _isThrowing marks the flight
 * towards the hero and _explosion the spent state. PrepareWeapon arms it in the hand, Throw hands
 * it to physics, and a collision either sends it back or sets it off, after which it waits for
 * PrepareWeapon again. Update reads the same flags to raise or lower the hero's warning. Start has
 * to record the resting pose before the first re-arming, which restores it.
 */
#include "game/enemies/weapons/bomb.h"

#include <cmath>
#include <sstream>

#include "engine/core/random.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/tween/ease.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/platform/haptic_preset.h"
#include "engine/tween/tweens.h"
#include "game/blocks/breakable_box.h"
#include "game/characters/aim_controller.h"
#include "game/characters/hero.h"
#include "game/core/util.h"
#include "game/enemies/enemy.h"
#include "game/enemies/hero_sight.h"
#include "game/enemies/hulk.h"
#include "game/managers/camera_manager.h"
#include "game/managers/dynamic_objects.h"
#include "game/managers/level_manager.h"
#include "game/managers/sound_manager.h"
#include "game/managers/vfx_manager.h"
#include "game/managers/vibrate_manager.h"

namespace Weapons {
namespace {

const Engine::Declaration<Bomb> bombDeclaration = Engine::Declaration<Bomb>("Bomb")
                                                      .Base<EnemyWeapon>()
                                                      .Field("slowWireEffect", &Bomb::slowWireEffect)
                                                      .Field("explosionEffect", &Bomb::explosionEffect)
                                                      .Field("bombRender", &Bomb::bombRender)
                                                      .Field("gurnikPaperRenderer", &Bomb::gurnikPaperRenderer)
                                                      .Field("enemyHand", &Bomb::enemyHand);

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetShown(const Engine::Ref<Engine::Renderer>& renderer, bool shown) {
  if (renderer) renderer->SetEnabled(shown);
}

}  // namespace

void Bomb::Start() {
  // Recorded before a throw changes the parent; PrepareWeapon applies these local values under
  // enemyHand.
  _localPosition = transform().localPosition();
  _scale = transform().localScale();
  _localEulerAngles = transform().localEulerAngles();
}

void Bomb::Update() {
  if (!Enemy || Enemy->isDead) return;
  // A bomb thrown back has both flags clear, so it neither raises nor lowers the warning until it
  // explodes.
  if (_isThrowing)
    CheckToEnableHeroCollisionWarning();
  else if (_explosion)
    CheckToDisableHeroCollisionWarning();
}

void Bomb::CheckToEnableHeroCollisionWarning() const {
  Characters::Hero* hero = Characters::HeroSight::CurrentHero();
  if (!hero || hero->isDead) return;
  const Engine::Vector3 d = hero->transform().position() - transform().position();
  // Depth is left out of the distance: a hero offset by (1, 1, 5) counts as about 1.41 away and is
  // warned.
  if (std::sqrt(d.x * d.x + d.y * d.y) <= WarningDistance) hero->SetCollisionWarning(true);
}

void Bomb::CheckToDisableHeroCollisionWarning() const {
  Characters::Hero* hero = Characters::HeroSight::CurrentHero();
  if (!hero || hero->isDead) return;
  const Characters::AimController* aim = Characters::AimController::Instance();
  if (!aim || !aim->IsAiming()) hero->SetCollisionWarning(false);
}

// The direction uses all three axes but the strength just x and y. An offset of (3, 4, 0) with
// factor 3.5 gives 5 × 3.5 = 17.5 along it, or (10.5, 14, 0).
Engine::Vector3 Bomb::ImpulseTowards(Engine::Vector3 target, float factor) const {
  const Engine::Vector3 d = target - transform().position();
  if (d.magnitude() <= 0.00001f) return Engine::Vector3::zero();
  return d.normalized() * (std::sqrt(d.x * d.x + d.y * d.y) * factor);
}

void Bomb::Throw() {
  const Managers::LevelManager* levels = Managers::LevelManager::Instance();
  // Leaving here, before anything has changed, keeps the bomb in the hand.
  if (!levels || !levels->currentHero || !levels->currentDynamicObjects) return;
  _isThrowing = true;
  transform().SetParent(&levels->currentDynamicObjects->transform(), true);
  Utils::Util::ActionDelay(
      [bomb = Engine::Ref<Bomb>(this)] {
        // The flag is read again after the delay, so a bomb that has burst or bounced in the
        // meantime gets no spin.
        if (bomb && bomb->_isThrowing && bomb->Rigidbody)
          bomb->Rigidbody->AddTorque({0.0f, Engine::Random::Range(-1.0f, 1.0f) * 90.0f, 0.0f});
      },
      0.01f)
      .Forget();
  if (Collider) {
    Collider->SetEnabled(true);
    Collider->SetIsTrigger(false);
  }
  if (!Rigidbody) return;
  // A kinematic body ignores forces, so this must precede the impulse below.
  Rigidbody->SetIsKinematic(false);
  const Characters::Hero& hero = *levels->currentHero;
  const Engine::Vector3 chest = hero.chest ? hero.chest->position() : hero.transform().position();
  Rigidbody->AddForce(ImpulseTowards(chest + Engine::Vector3(0, 0.5f, 0), ThrowFactor), Engine::ForceMode::Impulse);
}

void Bomb::ThrowBack() {
  Engine::Debug::Log("ThrowBack");
  // Clearing the flag is what makes the returning bomb dangerous to enemies: OnCollisionEnter
  // passes over them just while it is set.
  _isThrowing = false;
  // The old velocity would otherwise add to the impulse and bend the way back.
  if (Rigidbody) Rigidbody->SetVelocity(Engine::Vector3::zero());
  // Without a thrower the target is a point 0.5 above the bomb itself, which gives an upward
  // impulse of 0.5 × 4.5 = 2.25.
  const Engine::Vector3 target = (Enemy ? Enemy->transform().position() : transform().position()) + Engine::Vector3(0, 0.5f, 0);
  const Engine::Vector3 force = ImpulseTowards(target, ThrowBackFactor);
  std::ostringstream line;
  line << "Throw " << target << " " << force;
  Engine::Debug::Log(line.str());
  if (Rigidbody) Rigidbody->AddForce({force.x, force.y, 0.0f}, Engine::ForceMode::Impulse);
}

void Bomb::Explosion() {
  // Once exploded, a bomb stays spent until its thrower re-arms it, dropped or not.
  if (_explosion) return;
  // Set before any victim is touched, so a further call during the blast stops at the check above.
  _explosion = true;
  _isThrowing = false;
  ShowArmed(false);
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(Korvo::Sfx::BombExplosion, 1.0f);
  const Engine::Vector3 center = transform().position();
  for (Engine::Collider* other : Engine::Physics::OverlapSphere(center, BlastRadius, Engine::LayerMask::AllLayers)) {
    if (!other->gameObject().CompareTag("Player") && !other->gameObject().CompareTag("Enemy")) continue;
    Characters::Character* victim = other->GetComponent<Characters::Character>();
    // A character with several colliders can turn up more than once; the isDead test skips it
    // after its death. Hulks survive the blast, as does a hero on the move.
    if (!victim || victim->isDead || dynamic_cast<const Characters::Hulk*>(victim)) continue;
    if (const auto* hero = dynamic_cast<const Characters::Hero*>(victim); hero && hero->IsMoving()) continue;
    victim->SetDead();
    victim->DismemberedBody(LimbSlot);
    if (const Managers::VibrateManager* vibrate = Managers::VibrateManager::Instance())
      vibrate->Vibrate(Engine::HapticPreset::LightImpact);
    if (Managers::CameraManager* cameras = Managers::CameraManager::Instance()) cameras->Shake(ShakeIntensity, ShakeTime);
  }
  // The spent bomb stays where it burst, without contacts or motion, until it is re-armed.
  if (Collider) Collider->SetEnabled(false);
  if (Rigidbody) Rigidbody->SetIsKinematic(true);
  if (Managers::VfxManager* vfx = Managers::VfxManager::Instance())
    vfx->AddFloatingText({center.x, center.y + 0.5f, center.z - 2.0f}, Korvo::FloatingTextType::Bomb);
}

void Bomb::OnCollisionEnter(const Engine::Collision& collision) {
  if (_explosion || IsDrop || !collision.collider) return;
  const Engine::GameObject& other = collision.collider->gameObject();
  if (other.CompareTag("Player")) {
    if (const Characters::Hero* hero = other.GetComponent<Characters::Hero>(); hero && hero->IsMoving()) {
      ThrowBack();
      return;
    }
  }
  // Breaking a box does not use up the contact: the bomb goes on to explode.
  if (auto* box = other.GetComponent<Blocks::BreakableBox>()) box->Break();
  if (_isThrowing && other.CompareTag("Enemy")) return;
  Explosion();
}

void Bomb::PrepareWeapon(std::function<void()> onComplete) {
  // With a dead thrower nothing is re-armed and onComplete is not called, so a caller must not
  // depend on it.
  if (Enemy && Enemy->isDead) return;
  _explosion = false;
  ShowArmed(true);
  if (Collider) Collider->SetEnabled(false);
  if (Rigidbody) Rigidbody->SetIsKinematic(true);
  transform().SetParent(enemyHand.get(), false);
  transform().SetLocalPosition(_localPosition);
  // It starts at zero so that the tween can grow it to the recorded scale. OutBack overshoots that
  // size briefly before settling, and onComplete waits for the end.
  transform().SetLocalScale(Engine::Vector3::zero());
  transform().SetLocalEulerAngles(_localEulerAngles);
  Engine::Tweens::Scale(transform(), _scale, RearmTime).SetEase(Engine::Ease::OutBack).OnComplete([onComplete] {
    if (onComplete) onComplete();
  });
}

void Bomb::ShowArmed(bool armed) const {
  SetShown(explosionEffect, !armed);
  SetShown(slowWireEffect, armed);
  SetShown(bombRender, armed);
  SetShown(gurnikPaperRenderer, armed);
}

}  // namespace Weapons
