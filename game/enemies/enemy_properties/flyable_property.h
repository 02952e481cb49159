#pragma once

#include <cstddef>

#include "game/enemies/enemy_properties/patrol_property.h"

namespace Characters::EnemyProperties {

// The flying patrol between free points given as world positions.
class FlyableProperty : public PatrolProperty {
 protected:
  std::size_t PointCount() const override { return movingPositions.size(); }
  const char* MoveState() const override { return "Fly"; }
};

}  // namespace Characters::EnemyProperties
