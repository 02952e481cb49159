#pragma once

#include <cstddef>
#include <vector>

#include "game/enemies/enemy_properties/patrol_property.h"

namespace Characters::EnemyProperties {

// The walking patrol along the world x axis: its points are x coordinates, placed at the height
// and depth the enemy had when the patrol first ran.
class MovableProperty : public PatrolProperty {
 public:
  // The x coordinates of the points, in visiting order (level data).
  std::vector<float> movingPoints;

 protected:
  std::size_t PointCount() const override { return movingPoints.size(); }
  void PreparePoints() override;
  const char* MoveState() const override { return "Walk"; }
};

}  // namespace Characters::EnemyProperties
