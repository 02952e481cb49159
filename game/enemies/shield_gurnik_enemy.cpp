/*
 * Keeps the shield guard's behaviour as it is, supplying other body part names and dropping its
 * gears at death.
 */
#include "game/enemies/shield_gurnik_enemy.h"

#include "engine/data/declaration.h"
#include "game/core/util.h"

namespace Characters::Gurnik {
namespace {

const Engine::Declaration<ShieldGurnikEnemy> shieldGurnikEnemyDeclaration =
    Engine::Declaration<ShieldGurnikEnemy>("ShieldGurnikEnemy").Base<ShieldEnemy>().Field("gears", &ShieldGurnikEnemy::gears);

}  // namespace

std::vector<std::string> ShieldGurnikEnemy::BodyPartNames() const { return Utils::Util::GetGurnikBodyPartNames(); }

void ShieldGurnikEnemy::SetDead() {
  // The gears go before the base death runs; empty entries are skipped.
  for (const auto& gear : gears)
    if (gear) gear->Drop();
  ShieldEnemy::SetDead();
}

}  // namespace Characters::Gurnik
