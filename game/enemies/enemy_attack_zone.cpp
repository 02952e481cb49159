/*
 * Turns the hero's entry into a melee enemy's trigger volume into that enemy's reaction.
 * OnTriggerEnter records the collider and starts EnemyAttack, which picks a reaction by the
 * enemy's concrete type. Baton and shield fighters receive a callback that comes back later to
 * JudgeBatonBlow or RepelHero; the other reactions hand nothing back to the zone. Because time
 * passes between entry and blow, the recorded colliders and the isDead flags are read again at the
 * moment of judgment, not remembered from the start.
 */
#include "game/enemies/enemy_attack_zone.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/platform/haptic_preset.h"
#include "engine/tasks/delay_wait.h"
#include "game/core/sfx.h"
#include "game/enemies/baton_enemy.h"
#include "game/enemies/fire_enemy.h"
#include "game/enemies/hulk.h"
#include "game/enemies/saw_gurnik_enemy.h"
#include "game/enemies/shield_enemy.h"
#include "game/managers/camera_manager.h"
#include "game/managers/game_manager.h"
#include "game/managers/sound_manager.h"
#include "game/managers/vibrate_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<EnemyAttackZone> enemyAttackZoneDeclaration =
    Engine::Declaration<EnemyAttackZone>("EnemyAttackZone").Field("enemy", &EnemyAttackZone::enemy);

constexpr const char* PlayerTag = "Player";

// The level has started and is not won or lost yet.
bool LevelRunning() {
  const Managers::GameManager* game = Managers::GameManager::Instance();
  return game && game->startLevel && !game->finishLevel;
}

// Not the opposite of LevelRunning: before the start, or without a game manager, both are false.
// The baton reaction, which asks this one, then goes ahead, while the Hulk, fire and saw reactions
// do nothing.
bool LevelFinished() {
  const Managers::GameManager* game = Managers::GameManager::Instance();
  return game && game->finishLevel;
}

}  // namespace

void EnemyAttackZone::OnTriggerEnter(Engine::Collider& other) {
  if (!other.gameObject().CompareTag(PlayerTag)) return;
  // A collider is listed once even if its entry is reported again, for example after it was
  // switched off inside and sent no exit.
  if (std::find(_heroInAttackZone.begin(), _heroInAttackZone.end(), &other) == _heroInAttackZone.end())
    _heroInAttackZone.emplace_back(&other);
  // A "Player" collider whose object has no Hero is still recorded, but starts no reaction.
  if (Hero* hero = other.GetComponent<Hero>()) EnemyAttack(Engine::Ref<Hero>(hero)).Forget();
}

void EnemyAttackZone::OnTriggerExit(Engine::Collider& other) {
  if (!other.gameObject().CompareTag(PlayerTag)) return;
  // Entries whose collider has been destroyed are cleared out along the way, as they can send no
  // exit of their own.
  std::erase_if(_heroInAttackZone, [&other](const Engine::Ref<Engine::Collider>& inside) { return !inside || inside == &other; });
}

bool EnemyAttackZone::HeroInAttackZone() const {
  // Destroyed colliders can stay listed until the next exit, so a non-empty list alone does not
  // prove that someone is inside.
  return std::any_of(_heroInAttackZone.begin(), _heroInAttackZone.end(),
                     [](const Engine::Ref<Engine::Collider>& inside) { return static_cast<bool>(inside); });
}

bool EnemyAttackZone::Holds(const Hero& hero) const {
  return hero.Collider && std::find(_heroInAttackZone.begin(), _heroInAttackZone.end(), hero.Collider.get()) !=
                              _heroInAttackZone.end();
}

Engine::Task<> EnemyAttackZone::EnemyAttack(Engine::Ref<Hero> hero) {
  // The harmless kinds, the bomb thrower, the flyer, the brute and the other bosses have no reaction.
  if (!hero || !enemy || enemy->isDead) co_return;
  Enemy* kind = enemy.get();
  // The first matching type wins, so a kind derived from one of these must be tested before its
  // base to get a reaction of its own.
  if (dynamic_cast<BatonEnemy*>(kind))
    co_await BatonEnemyAttack(hero);
  else if (dynamic_cast<ShieldEnemy*>(kind))
    co_await ShieldEnemyAttack(hero);
  else if (dynamic_cast<Hulk*>(kind))
    co_await HulkEnemyAttack(hero);
  else if (dynamic_cast<FireEnemy*>(kind))
    co_await FireEnemyAttack(hero);
  else if (dynamic_cast<Gurnik::SawGurnikEnemy*>(kind))
    co_await SawGurnikEnemyAttack(hero);
}

Engine::Task<> EnemyAttackZone::BatonEnemyAttack(Engine::Ref<Hero> hero) {
  if (!enemy) co_return;
  enemy->Attention().Forget();
  co_await Engine::Delay(BatonPause);
  // Level, hero and enemy may all have changed during the 0.15 s pause, so each is tested again
  // before use.
  if (LevelFinished() || !hero || !enemy) co_return;
  if (!enemy->isDead) hero->SetCollisionWarning(true);
  auto* baton = dynamic_cast<BatonEnemy*>(enemy.get());
  if (!baton) co_return;
  // The callback outlives this coroutine, so it holds checked references to the zone and the hero
  // instead of a bare this.
  baton->Attack([zone = Engine::Ref<EnemyAttackZone>(this), hero] {
    if (zone && hero) zone->JudgeBatonBlow(*hero);
  });
}

Engine::Task<> EnemyAttackZone::ShieldEnemyAttack(Engine::Ref<Hero> hero) {
  auto* shield = dynamic_cast<ShieldEnemy*>(enemy.get());
  if (!shield || !hero) co_return;
  shield->Attention().Forget();
  hero->SetRepelAffect();
  // The bearer is captured so that the push direction is read when the push lands, not when the
  // shield goes up.
  shield->Attack([zone = Engine::Ref<EnemyAttackZone>(this), hero, bearer = Engine::Ref<ShieldEnemy>(shield)] {
    if (zone && hero && bearer) zone->RepelHero(*hero, bearer->GetDirectionRepel());
  });
}

Engine::Task<> EnemyAttackZone::HulkEnemyAttack(Engine::Ref<Hero> hero) {
  auto* hulk = dynamic_cast<Hulk*>(enemy.get());
  if (!LevelRunning() || !hero || !hulk) co_return;
  if (!hulk->isDead) hero->SetCollisionWarning(true);
  hulk->Attack();
}

Engine::Task<> EnemyAttackZone::FireEnemyAttack(Engine::Ref<Hero> hero) {
  if (!LevelRunning() || !hero || !enemy || enemy->isDead) co_return;
  enemy->Attention().Forget();
  hero->SetCollisionWarning(true);
}

Engine::Task<> EnemyAttackZone::SawGurnikEnemyAttack(Engine::Ref<Hero> hero) {
  if (!LevelRunning() || !hero || !enemy) co_return;
  enemy->Attention().Forget();
  if (!enemy->isDead) hero->SetCollisionWarning(true);
}

void EnemyAttackZone::JudgeBatonBlow(Hero& hero) {
  if (!enemy || enemy->isDead) {
    // The enemy died before its blow landed, so the warning raised in BatonEnemyAttack is
    // withdrawn.
    hero.SetCollisionWarning(false);
    return;
  }
  if (!Holds(hero)) {
    Engine::Debug::Log("Miss");
    enemy->OnMissingAttack().Forget();
    return;
  }
  // A hero who died inside is still listed, so the blow counts as a hit without killing him twice.
  if (!hero.isDead) hero.SetDead();
  enemy->OnSuccessfulAttack().Forget();
}

void EnemyAttackZone::RepelHero(Hero& hero, Engine::Vector3 repelDirection) {
  if (hero.isDead) return;
  if (!enemy || enemy->isDead) {
    // Passing the hero's own direction lets him carry on as before, with no push, sound or shake.
    hero.MoveAfterRepel(hero.GetMoveDirection()).Forget();
    return;
  }
  // A standing hero is not thrown, and the feedback below is skipped with the throw.
  if (!hero.IsMoving()) return;
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(Korvo::Sfx::ShieldRepel, 1.0f);
  if (const Managers::VibrateManager* vibrate = Managers::VibrateManager::Instance())
    vibrate->Vibrate(Engine::HapticPreset::LightImpact);
  if (Managers::CameraManager* cameras = Managers::CameraManager::Instance())
    cameras->Shake(RepelShakeIntensity, RepelShakeTime);
  hero.MoveAfterRepel(repelDirection).Forget();
}

}  // namespace Characters
