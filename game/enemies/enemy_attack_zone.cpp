#include "game/enemies/enemy_attack_zone.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/platform/haptic_preset.h"
#include "game/core/sfx.h"
#include "game/managers/camera_manager.h"
#include "game/managers/sound_manager.h"
#include "game/managers/vibrate_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<EnemyAttackZone> enemyAttackZoneDeclaration =
    Engine::Declaration<EnemyAttackZone>("EnemyAttackZone").Field("enemy", &EnemyAttackZone::enemy);

constexpr const char* PlayerTag = "Player";

}  // namespace

void EnemyAttackZone::OnTriggerEnter(Engine::Collider& other) {
  if (!other.gameObject().CompareTag(PlayerTag)) return;
  _heroInAttackZone = true;
  if (Hero* hero = other.GetComponent<Hero>()) EnemyAttack(Engine::Ref<Hero>(hero)).Forget();
}

void EnemyAttackZone::OnTriggerExit(Engine::Collider& other) {
  if (other.gameObject().CompareTag(PlayerTag)) _heroInAttackZone = false;
}

Engine::Task<> EnemyAttackZone::EnemyAttack(Engine::Ref<Hero> hero) {
  // The harmless kinds, the bomb thrower, the flyer, the brute and most bosses have no reaction;
  // each fighter kind adds its own in front of this end.
  if (!hero || !enemy || enemy->isDead) co_return;
}

void EnemyAttackZone::JudgeBatonBlow(Hero& hero) {
  if (!enemy || enemy->isDead) {
    hero.SetCollisionWarning(false);
    return;
  }
  if (!_heroInAttackZone) {
    Engine::Debug::Log("Miss");
    enemy->OnMissingAttack().Forget();
    return;
  }
  if (!hero.isDead) hero.SetDead();
  enemy->OnSuccessfulAttack().Forget();
}

void EnemyAttackZone::RepelHero(Hero& hero, Engine::Vector3 repelDirection) {
  if (hero.isDead) return;
  if (!enemy || enemy->isDead) {
    hero.MoveAfterRepel(hero.GetMoveDirection()).Forget();
    return;
  }
  if (!hero.IsMoving()) return;
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(Korvo::Sfx::ShieldRepel, 1.0f);
  if (const Managers::VibrateManager* vibrate = Managers::VibrateManager::Instance())
    vibrate->Vibrate(Engine::HapticPreset::LightImpact);
  if (Managers::CameraManager* cameras = Managers::CameraManager::Instance())
    cameras->Shake(RepelShakeIntensity, RepelShakeTime);
  hero.MoveAfterRepel(repelDirection).Forget();
}

}  // namespace Characters
