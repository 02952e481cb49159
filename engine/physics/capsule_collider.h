#pragma once

#include "engine/physics/collider.h"

namespace Engine {

// A capsule along a local axis (`direction` 0 = x, 1 = y, 2 = z) through the collider's
// centre: `height` end to end, caps included. A height below twice the radius is a sphere.
// The axis scale stretches the height, the larger of the other two the radius.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  // Values outside 0..2 are logged and ignored.
  void SetDirection(int direction);

 protected:
  WorldShape PlaceShape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace Engine
