/*
 * Registers the prop under its base weapon; the outline is inline.
 */
#include "game/enemies/weapons/enemy_prop.h"

#include "engine/data/declaration.h"

namespace Weapons {
namespace {

const Engine::Declaration<EnemyProp> declaration = Engine::Declaration<EnemyProp>("EnemyProp").Base<EnemyWeapon>();

}  // namespace
}  // namespace Weapons
