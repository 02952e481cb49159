#pragma once

#include "engine/physics/collider.h"

namespace Engine {

// A box of `size` (in the object's local units) around the collider's centre.
class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);

 protected:
  WorldShape PlaceShape() const override;

 private:
  Vector3 size_ = Vector3::one();
};

}  // namespace Engine
