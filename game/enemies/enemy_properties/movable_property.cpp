/*
 * Turns the walking patrol's x coordinates into the world positions that the base patrol travels
 * between.
 */
#include "game/enemies/enemy_properties/movable_property.h"

#include "engine/core/transform.h"
#include "engine/data/declaration.h"

namespace Characters::EnemyProperties {
namespace {

const Engine::Declaration<MovableProperty> movablePropertyDeclaration =
    Engine::Declaration<MovableProperty>("MovableProperty")
        .Base<PatrolProperty>()
        .Field("movingPoints", &MovableProperty::movingPoints);

}  // namespace

void MovableProperty::PreparePoints() {
  // Later patrols reuse the first result. From (1, 2, 3), an x of 4 becomes (4, 2, 3).
  if (!movingPositions.empty()) return;
  const Engine::Vector3 at = transform().position();
  for (const float x : movingPoints) movingPositions.push_back({x, at.y, at.z});
}

}  // namespace Characters::EnemyProperties
