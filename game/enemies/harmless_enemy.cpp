/*
 * Registers the type with Enemy as its base and adds no fields of its own.
 */
#include "game/enemies/harmless_enemy.h"

#include "engine/data/declaration.h"

namespace Characters {
namespace {

const Engine::Declaration<HarmlessEnemy> harmlessEnemyDeclaration =
    Engine::Declaration<HarmlessEnemy>("HarmlessEnemy").Base<Enemy>();

}  // namespace
}  // namespace Characters
