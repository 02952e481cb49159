/*
 * Holds the rules the bosses share for taking hits, killing the hero and dying. A hero's touch
 * goes from OnCollisionEnter to AddDamage, which passes the hit to the boss property and then
 * stops the boss's current actions; a survivor bounces the hero back. The remaining helpers are
 * for derived bosses, which decide when a touch is lethal. Camera, sound and level services are
 * looked up at each use and skipped when absent.
 */
#include "game/enemies/boss_enemy.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/physics/rigidbody.h"
#include "game/characters/hero.h"
#include "game/managers/camera_manager.h"
#include "game/managers/level_manager.h"
#include "game/managers/sound_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<BossEnemy> bossEnemyDeclaration = Engine::Declaration<BossEnemy>("BossEnemy").Base<Enemy>();

}  // namespace

void BossEnemy::Awake() {
  // Bound before Enemy::Awake, so that an override reached from the base, such as Flip, already
  // finds the property.
  bossProperty = Engine::Ref<EnemyProperties::BossProperty>(GetComponentInChildren<EnemyProperties::BossProperty>());
  if (bossProperty)
    bossProperty->SetEnemy(this);
  else
    Engine::Debug::LogWarning("Boss " + name() + ": no BossProperty; it takes no hits");
  Enemy::Awake();
}

void BossEnemy::AddDamage() {
  if (bossProperty) bossProperty->AddDamage();
  CancelActions();
}

void BossEnemy::Flip(bool val) {
  // With a property present, the turn is left entirely to it, and isFlip is written here only when
  // there is none.
  if (bossProperty)
    bossProperty->Flip(val);
  else
    isFlip = val;
}

bool BossEnemy::HeroInFront(float heroX) const {
  const float x = transform().position().x;
  // For an unflipped boss at x = 2, a hero at 5 is in front and one at 1 is behind; flipping swaps
  // the two.
  return (heroX >= x && !isFlip) || (heroX <= x && isFlip);
}

void BossEnemy::RepelHero(Hero& hero) { hero.MoveAfterRepel(-hero.GetMoveDirection()).Forget(); }

void BossEnemy::KillHero(Hero& hero, float force, float shakeIntensity, float shakeTime) const {
  // A hero already dead is left alone, so repeated contacts add no further push or shake.
  if (hero.isDead) return;
  hero.SetDead();
  hero.AddAffectToRagDollBody(force, chest ? chest->position() : transform().position(), KillRadius);
  if (Managers::CameraManager* cameras = Managers::CameraManager::Instance(); cameras && shakeTime > 0.0f)
    cameras->Shake(shakeIntensity, shakeTime);
}

void BossEnemy::HoldBodyKinematic() {
  if (Rigidbody) Rigidbody->SetIsKinematic(true);
}

void BossEnemy::ShakeIfOnScreen(float intensity, float time) const {
  if (Managers::CameraManager* cameras = Managers::CameraManager::Instance(); cameras && IsVisible())
    cameras->Shake(intensity, time);
}

void BossEnemy::PlayIfOnScreen(const std::vector<const Engine::AudioClip*>& clips, float volume) const {
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance(); sound && IsVisible()) sound->PlaySfx(clips, volume);
}

void BossEnemy::OnCollisionEnter(const Engine::Collision& collision) {
  if (!collision.collider || !collision.collider->gameObject().CompareTag("Player") || isDead) return;
  // Kept as a Ref so that it can be tested again below, after AddDamage has run code that might
  // end the hero.
  Engine::Ref<Hero> hero(collision.collider->GetComponent<Hero>());
  if (!hero) return;
  AddDamage();
  if (!isDead && hero) RepelHero(*hero);
}

Engine::Task<> BossEnemy::Hit() {
  const Managers::LevelManager* levels = Managers::LevelManager::Instance();
  if (!levels || !levels->currentHero) co_return;
  const std::string state = HeroInFront(levels->currentHero->transform().position().x) ? HitFrontState : HitBehindState;
  co_await ChangeAndWaitAnimationState(state, StateTransition);
  ChangeAnimationState("Idle", StateTransition);
}

void BossEnemy::SetDead() {
  Enemy::SetDead();
  CancelActions();
  // The rest needs the property: its countdown is stopped before its object is hidden, and its die
  // sound plays whether or not the boss is on screen.
  if (!bossProperty) return;
  bossProperty->CancelActions();
  bossProperty->gameObject().SetActive(false);
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(bossProperty->dieSfx, 1.0f);
}

}  // namespace Characters
