#include "game/enemies/weapons/gurnik_saw_dead_zone.h"

#include "engine/data/declaration.h"
#include "game/blocks/hazard_kill.h"
#include "game/characters/hero.h"
#include "game/enemies/saw_gurnik_enemy.h"

namespace Weapons::Gurnik {
namespace {

const Engine::Declaration<SawDeadZone> sawDeadZoneDeclaration =
    Engine::Declaration<SawDeadZone>("Gurnik.SawDeadZone").Field("enemy", &SawDeadZone::enemy);

}  // namespace

void SawDeadZone::OnTriggerEnter(Engine::Collider& other) {
  if (!enemy || enemy->isDead) return;
  // Turning about at a patrol's end swings the zone across its owner's own body.
  if (other.GetComponent<Characters::Character>() == enemy.get()) return;
  // Only a tagged collider whose object holds a live figure dies (a stray limb or prop is passed
  // over), as with the level's hazards.
  if (dynamic_cast<Characters::Hero*>(Blocks::KillTaggedCharacter(other))) enemy->OnSuccessfulAttack().Forget();
}

}  // namespace Weapons::Gurnik
