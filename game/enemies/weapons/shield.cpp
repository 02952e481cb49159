/*
 * Declares the plain shield as "Shield", with the enemy weapon as its base.
 */
#include "game/enemies/weapons/shield.h"

#include "engine/data/declaration.h"

namespace Weapons {
namespace {

const Engine::Declaration<Shield> declaration = Engine::Declaration<Shield>("Shield").Base<EnemyWeapon>();

}  // namespace
}  // namespace Weapons
