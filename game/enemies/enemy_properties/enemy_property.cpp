/*
 * Binds a property to its owning enemy and only then runs the property's own setup, so that
 * OnAwake can already read the owner.
 */
#include "game/enemies/enemy_properties/enemy_property.h"

#include "engine/data/declaration.h"
#include "game/enemies/enemy.h"

namespace Characters::EnemyProperties {
namespace {

const Engine::Declaration<EnemyProperty<>> enemyPropertyDeclaration = Engine::Declaration<EnemyProperty<>>("EnemyProperty");

}  // namespace

EnemyProperty<void>::~EnemyProperty() = default;

void EnemyProperty<void>::SetEnemy(Enemy* owner) {
  enemy = Engine::Ref<Enemy>(owner);
  OnAwake();
}

}  // namespace Characters::EnemyProperties
