/*
 * Awake looks up the optional collider, body and outline and makes the physics inert; Drop
 * reverses that and hands the weapon to the level. Absent components are skipped one by one.
 * SetEnemy must come before Drop for the push to happen, since the owner's chest is its centre.
 */
#include "game/enemies/weapons/enemy_weapon.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/physics/layer_mask.h"
#include "game/characters/outline_style.h"
#include "game/core/layer.h"
#include "game/enemies/enemy.h"
#include "game/managers/dynamic_objects.h"
#include "game/managers/level_manager.h"

namespace Weapons {
namespace {

const Engine::Declaration<EnemyWeapon> enemyWeaponDeclaration = Engine::Declaration<EnemyWeapon>("EnemyWeapon");

}  // namespace

void EnemyWeapon::Awake() {
  Collider = GetComponent<Engine::Collider>();
  Rigidbody = GetComponent<Engine::Rigidbody>();
  Outline = GetComponent<Engine::Outline>();
  if (Collider) Collider->SetEnabled(false);
  if (Rigidbody) Rigidbody->SetIsKinematic(true);
}

void EnemyWeapon::SetEnemy(Characters::Enemy* enemy) { Enemy = Engine::Ref<Characters::Enemy>(enemy); }

void EnemyWeapon::Drop() {
  const Managers::LevelManager* levels = Managers::LevelManager::Instance();
  Engine::Transform* level = levels && levels->currentDynamicObjects ? &levels->currentDynamicObjects->transform() : nullptr;
  transform().SetParent(level, true);
  // A negative index means that the layer is not defined; the weapon then keeps its own.
  if (const int dead = Engine::LayerMask::NameToLayer(Korvo::Layer::Dead); dead >= 0) gameObject().SetLayer(dead);
  if (Collider) {
    Collider->SetEnabled(true);
    Collider->SetIsTrigger(false);
  }
  // Needed before the push below, which a kinematic body would ignore.
  if (Rigidbody) Rigidbody->SetIsKinematic(false);
  IsDrop = true;
  if (Enemy && Enemy->chest && Rigidbody)
    Rigidbody->AddExplosionForce(DropForce, Enemy->chest->position(), DropRadius, 0.0f, Engine::ForceMode::Impulse);
}

void EnemyWeapon::EnableOutline(float width) {
  if (Outline) Characters::UseStandardOutline(*Outline, width);
}

}  // namespace Weapons
