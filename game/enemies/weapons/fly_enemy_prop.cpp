/*
 * Swaps the material on a carried part's mesh and puts back the one noted at wake-up.
 */
#include "game/enemies/weapons/fly_enemy_prop.h"

#include "engine/data/declaration.h"

namespace Weapons {
namespace {

const Engine::Declaration<FlyEnemyProp> flyEnemyPropDeclaration =
    Engine::Declaration<FlyEnemyProp>("FlyEnemyProp").Base<EnemyWeapon>().Field("meshRenderer", &FlyEnemyProp::meshRenderer);

}  // namespace

void FlyEnemyProp::Awake() {
  EnemyWeapon::Awake();
  // Has to be noted before the first SetMaterial, since ResetMaterial restores whatever was read
  // here.
  if (meshRenderer) _oldMaterial = meshRenderer->sharedMaterial();
}

void FlyEnemyProp::SetMaterial(Engine::Material* material) const {
  if (meshRenderer) meshRenderer->SetSharedMaterial(material);
}

void FlyEnemyProp::ResetMaterial() const { SetMaterial(_oldMaterial); }

}  // namespace Weapons
