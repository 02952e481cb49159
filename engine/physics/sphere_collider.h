#pragma once

#include "engine/physics/collider.h"

namespace Engine {

// A sphere around the collider's centre; the radius grows with the largest axis of scale.
class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  WorldShape PlaceShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace Engine
