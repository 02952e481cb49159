#include "game/enemies/weapons/gurnik_saw_dead_zone.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "game/characters/hero.h"
#include "game/enemies/saw_gurnik_enemy.h"

namespace Weapons::Gurnik {
namespace {

const Engine::Declaration<SawDeadZone> sawDeadZoneDeclaration =
    Engine::Declaration<SawDeadZone>("Gurnik.SawDeadZone").Field("enemy", &SawDeadZone::enemy);

}  // namespace

void SawDeadZone::OnTriggerEnter(Engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player") && !other.gameObject().CompareTag("Enemy")) return;
  if (!enemy || enemy->isDead) return;
  // Only a collider whose object holds a live figure dies; a tagged collider without one (a
  // stray limb or prop) is passed over.
  Characters::Character* victim = other.GetComponent<Characters::Character>();
  if (!victim || victim->isDead) return;
  victim->SetDead();
  if (dynamic_cast<Characters::Hero*>(victim)) enemy->OnSuccessfulAttack().Forget();
}

}  // namespace Weapons::Gurnik
