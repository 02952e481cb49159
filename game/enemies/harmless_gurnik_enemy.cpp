/*
 * Registers the type directly under Enemy, with no fields of its own, and takes its body part
 * names from the shared Gurnik list.
 */
#include "game/enemies/harmless_gurnik_enemy.h"

#include "engine/data/declaration.h"
#include "game/core/util.h"

namespace Characters::Gurnik {
namespace {

const Engine::Declaration<HarmlessGurnikEnemy> harmlessGurnikEnemyDeclaration =
    Engine::Declaration<HarmlessGurnikEnemy>("HarmlessGurnikEnemy").Base<Enemy>();

}  // namespace

std::vector<std::string> HarmlessGurnikEnemy::BodyPartNames() const { return Utils::Util::GetGurnikBodyPartNames(); }

}  // namespace Characters::Gurnik
