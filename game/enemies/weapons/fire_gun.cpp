/*
 * Switches the gun's flame object on or off and opens it to level data; a gun without one ignores
 * the call.
 */
#include "game/enemies/weapons/fire_gun.h"

#include "engine/data/declaration.h"

namespace Weapons::FireEnemy {
namespace {

const Engine::Declaration<FireGun> fireGunDeclaration =
    Engine::Declaration<FireGun>("FireGun").Base<EnemyWeapon>().Field("effect", &FireGun::effect);

}  // namespace

void FireGun::SetEffectActive(bool value) {
  if (effect) effect->SetActive(value);
}

}  // namespace Weapons::FireEnemy
