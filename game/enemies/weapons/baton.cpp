/*
 * Registers the baton as an enemy weapon, with no behaviour added.
 */
#include "game/enemies/weapons/baton.h"

#include "engine/data/declaration.h"

namespace Weapons {
namespace {

const Engine::Declaration<Baton> declaration = Engine::Declaration<Baton>("Baton").Base<EnemyWeapon>();

}  // namespace
}  // namespace Weapons
