/*
 * Ties the flying patrol to the base patrol's declaration and adds the list of world positions its
 * legs run between.
 */
#include "game/enemies/enemy_properties/flyable_property.h"

#include "engine/data/declaration.h"

namespace Characters::EnemyProperties {
namespace {

const Engine::Declaration<FlyableProperty> flyablePropertyDeclaration =
    Engine::Declaration<FlyableProperty>("FlyableProperty")
        .Base<PatrolProperty>()
        .Field("movingPositions", &FlyableProperty::movingPositions);

}  // namespace
}  // namespace Characters::EnemyProperties
