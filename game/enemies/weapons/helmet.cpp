/*
 * Declares the plain helmet as "Helmet", with the enemy weapon as its base.
 */
#include "game/enemies/weapons/helmet.h"

#include "engine/data/declaration.h"

namespace Weapons {
namespace {

const Engine::Declaration<Helmet> declaration = Engine::Declaration<Helmet>("Helmet").Base<EnemyWeapon>();

}  // namespace
}  // namespace Weapons
