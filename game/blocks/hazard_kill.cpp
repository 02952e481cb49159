/*
 * Holds the kill rule that the deadly props share.
 */
#include "game/blocks/hazard_kill.h"

#include "engine/core/game_object.h"
#include "game/characters/hero.h"

namespace Blocks {

Characters::Character* KillTaggedCharacter(const Engine::Collider& collider) {
  if (!collider.gameObject().CompareTag("Player") && !collider.gameObject().CompareTag("Enemy")) return nullptr;
  // Only a character on the collider's own object counts; parents are not searched.
  Characters::Character* victim = collider.GetComponent<Characters::Character>();
  if (!victim || victim->isDead) return nullptr;
  victim->SetDead();
  return victim;
}

void BurnTaggedCharacter(const Engine::Collider& collider) {
  // The cast gives null both for an enemy and when nothing died, so neither burns.
  if (auto* hero = dynamic_cast<Characters::Hero*>(KillTaggedCharacter(collider))) hero->SetFireEffectActive(true);
}

}  // namespace Blocks
