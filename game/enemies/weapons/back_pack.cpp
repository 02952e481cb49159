/*
 * Registers the pack under its name and base weapon; its one behaviour is inline.
 */
#include "game/enemies/weapons/back_pack.h"

#include "engine/data/declaration.h"

namespace Weapons::FireEnemy {
namespace {

const Engine::Declaration<BackPack> backPackDeclaration = Engine::Declaration<BackPack>("BackPack").Base<EnemyWeapon>();

}  // namespace
}  // namespace Weapons::FireEnemy
