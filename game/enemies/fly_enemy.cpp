/*
 * Runs a flyer that patrols, watches for the hero, dives once and explodes on contact. Start
 * launches the patrol and the watch loop; the loop calls Attack at the first sighting and ends,
 * and DoAttack stops the patrol, fixes the end of the dive and starts the tween and the blink. A
 * touch leads to Explosion, which calls SetDead on the live characters in range, and the flyer's
 * own SetDead stops the tween and both routines. The materials saved in Awake are what the blink
 * and death put back.
 */
#include "game/enemies/fly_enemy.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/haptic_preset.h"
#include "engine/tasks/condition_wait.h"
#include "engine/tasks/delay_wait.h"
#include "engine/tasks/frame_wait.h"
#include "engine/tween/tweens.h"
#include "game/characters/hero.h"
#include "game/core/layer.h"
#include "game/enemies/hero_sight.h"
#include "game/managers/camera_manager.h"
#include "game/managers/sound_manager.h"
#include "game/managers/vibrate_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<FlyEnemy> flyEnemyDeclaration = Engine::Declaration<FlyEnemy>("FlyEnemy")
                                                              .Base<Enemy>()
                                                              .Field("props", &FlyEnemy::props)
                                                              .Field("explosionEffect", &FlyEnemy::explosionEffect)
                                                              .Field("dangerMaterial", &FlyEnemy::dangerMaterial);

}  // namespace

void FlyEnemy::Awake() {
  Enemy::Awake();
  flyableProperty = BindProperty<EnemyProperties::FlyableProperty>();
  _skinProperty = BindProperty<EnemyProperties::SkinProperty>();
  // A null renderer still takes a slot, so that an index means the same renderer in both lists
  // when SetOldMaterials walks them.
  for (const auto& renderer : renderers) _oldMaterials.push_back(renderer ? renderer->sharedMaterial() : nullptr);
}

void FlyEnemy::Start() {
  ChangeIdleAnimationState(false);
  EnableOutline();
  if (Rigidbody) Rigidbody->SetIsKinematic(true);
  // As a trigger the flyer gets its touches through OnTriggerEnter, which sets off the blast.
  if (Collider) Collider->SetIsTrigger(true);
  if (flyableProperty) flyableProperty->CheckToMove();
  CheckAndAttack().Forget();
}

void FlyEnemy::OnDestroy() {
  // The watch loop was started with Forget, so no handle to it is kept; cancelling its token is
  // what ends it here.
  _loops.Cancel();
  Enemy::OnDestroy();
}

void FlyEnemy::OnTriggerEnter(Engine::Collider& other) {
  // Its own limbs and parts lie inside its trigger from the start.
  if (other.transform().IsChildOf(transform())) return;
  if (!isDead) Explosion();
}

Engine::Vector3 FlyEnemy::ChestPosition() const { return chest ? chest->position() : transform().position(); }

Engine::Task<> FlyEnemy::CheckAndAttack() {
  // Kept as a local because WaitForWatchStart takes the token by reference, and the coroutine's
  // frame outlives that wait.
  const Engine::CancellationToken token = _loops.Token();
  co_await HeroSight::WaitForWatchStart(FirstWatchDelay, token);
  while (HeroSight::BothAlive(*this)) {
    if (Check()) {
      Attack();
      co_return;
    }
    co_await Engine::Delay(WatchInterval, token);
  }
}

bool FlyEnemy::Check() const { return HeroSight::SeesHero(*this); }

void FlyEnemy::Attack() { _attackRoutine = StartRoutine(DoAttack()); }

Engine::Routine FlyEnemy::DoAttack() {
  Attention().Forget();
  if (flyableProperty) flyableProperty->CancelActions();
  co_await Engine::WaitForSeconds(AimTime);
  // Looked up after the aim time, so the dive goes to where the hero is now and not where he was
  // first seen. It is held as a Ref because the routine waits again below and tests it once more.
  Engine::Ref<Hero> hero(HeroSight::CurrentHero());
  if (!hero || isDead) co_return;
  const Engine::Vector3 target = hero->transform().position();
  const Engine::Vector3 from = ChestPosition();
  Engine::RaycastHit hit;
  // The mask holds only the wall layer, so the ray passes through the hero and the dive ends at
  // the wall behind him, not at his chest.
  if (!Engine::Physics::Raycast(from, (target - from).normalized(), hit, Engine::Physics::kMaxDistance,
                                Engine::LayerMask::GetMask({Korvo::Layer::Wall}))) {
    co_await Engine::NextFrame();
    co_return;
  }
  const Engine::Vector3 end = hit.point;
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) {
    sound->PlaySfx(Korvo::Sfx::Laugh, 1.0f);
    sound->PlaySfx(Korvo::Sfx::RocketLaunch, 0.4f);
  }
  Flip(end.x <= transform().position().x);
  // Stops an earlier blink first, since the handle can hold only one routine and SetDead stops
  // just that one.
  StopRoutine(_dangerEffectRoutine);
  _dangerEffectRoutine = StartRoutine(PlayDangerEffect());
  // A patrol speed of 0.5 gives a dive speed of 3, so a wall 6 units from the chest is a tween of
  // 2 s.
  const float speed = (flyableProperty ? flyableProperty->GetSpeed() : 0.5f) * DiveSpeedFactor;
  _attackTweener = Engine::Tweens::Move(transform(), end, (end - from).magnitude() / speed).SetEase(Engine::Ease::Linear);
  ChangeAnimationState(AttackState, 0.25f);
  const Engine::Vector3 moveDir = (end - transform().position()).normalized();
  // Measured to the point the hero held when the dive was aimed, not to where he has moved since.
  co_await Engine::WaitUntil([this, target] { return (target - ChestPosition()).magnitude() <= WarningDistance; });
  if (!hero || hero->isDead) co_return;
  const Engine::Vector3 toHero = hero->transform().position() - transform().position();
  // A product of lengths near zero leaves no usable direction and counts as 0 degrees, which gives
  // the warning. Otherwise the hero is warned only while he is less than 30 degrees off the line
  // of the dive; one who has moved aside or been passed is not.
  const float angle = moveDir.magnitude() * toHero.magnitude() < 1e-15f ? 0.0f : Engine::Vector3::Angle(moveDir, toHero);
  if (angle >= WarningAngle) co_return;
  hero->SetCollisionWarning(true);
  co_await Engine::NextFrame();
}

Engine::Routine FlyEnemy::PlayDangerEffect() {
  // One blink is 0.05 s in the danger material and 0.05 s in the normal ones, about ten a second.
  while (!isDead) {
    for (const auto& prop : props)
      if (prop) prop->SetMaterial(dangerMaterial);
    if (_skinProperty) _skinProperty->SetSkinByMaterial(dangerMaterial);
    co_await Engine::WaitForSeconds(BlinkTime);
    ResetPartsAndMaterials();
    co_await Engine::WaitForSeconds(BlinkTime);
  }
}

void FlyEnemy::SetOldMaterials() const {
  for (std::size_t i = 0; i < renderers.size() && i < _oldMaterials.size(); ++i)
    if (renderers[i]) renderers[i]->SetSharedMaterial(_oldMaterials[i]);
}

void FlyEnemy::ResetPartsAndMaterials() const {
  for (const auto& prop : props)
    if (prop) prop->ResetMaterial();
  SetOldMaterials();
}

void FlyEnemy::Explosion() {
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(Korvo::Sfx::BombExplosion, 1.0f);
  if (explosionEffect) explosionEffect->SetActive(true);
  const std::vector<Engine::Collider*> inside = Engine::Physics::OverlapSphere(transform().position(), BlastRadius, Engine::LayerMask::AllLayers, true);
  if (const Managers::VibrateManager* vibrate = Managers::VibrateManager::Instance())
    vibrate->Vibrate(Engine::HapticPreset::MediumImpact);
  if (Managers::CameraManager* cameras = Managers::CameraManager::Instance()) cameras->Shake(0.4f, 0.2f);
  // The raw pointers become Refs before the loop, because a death inside it may destroy colliders
  // that come later in the list; the test at the top of the loop skips those.
  std::vector<Engine::Ref<Engine::Collider>> colliders(inside.begin(), inside.end());
  for (const auto& collider : colliders) {
    if (!collider) continue;
    Character* victim = collider->GetComponent<Character>();
    // A character with several colliders in range turns up once for each; after the first it is
    // dead and the rest are passed over.
    if (!victim || victim->isDead) continue;
    victim->SetDead();
    victim->DismemberedBody(3);
  }
  const Engine::Vector3 center = ChestPosition();
  for (const auto& prop : props)
    if (prop && prop->GetRigidBody()) prop->GetRigidBody()->AddExplosionForce(PropForce, center, PropForceRadius);
  if (Collider) Collider->SetEnabled(false);
  if (Rigidbody) Rigidbody->SetIsKinematic(true);
}

void FlyEnemy::SetDead() {
  Enemy::SetDead();
  if (flyableProperty) flyableProperty->CancelActions();
  _attackTweener.Kill(false);
  StopRoutine(_attackRoutine);
  StopRoutine(_dangerEffectRoutine);
  // Must follow the stop of the blink, which may have been halted with the danger material still
  // on.
  ResetPartsAndMaterials();
  for (const auto& prop : props)
    if (prop) prop->Drop();
}

}  // namespace Characters
