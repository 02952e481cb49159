#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/physics/world_shape.h"

namespace Engine {

class Rigidbody;

// The base of the shapes physics knows: where the shape sits on its object, whether it is a
// trigger, and the body it belongs to. A collider with no body above it is static.
class Collider : public Behaviour {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center) { center_ = center; }
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value) { isTrigger_ = value; }

  // The nearest Rigidbody on this object or an ancestor, or null.
  Rigidbody* attachedRigidbody() const;
  // The world box around the shape, whether or not the collider is enabled.
  Bounds bounds() const { return worldShape().bounds(); }
  // The nearest point of the shape; the point itself when it is inside.
  Vector3 ClosestPoint(Vector3 position) const { return worldShape().ClosestPoint(position); }
  Vector3 ClosestPointOnBounds(Vector3 position) const { return bounds().ClosestPoint(position); }

  // The shape in world space, from the object's transform (scale included).
  virtual WorldShape worldShape() const = 0;

  // Counts how often physics has let go of this collider; an event queued before then
  // is stale.
  std::uint64_t physicsGeneration() const { return generation_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  Vector3 center_;
  bool isTrigger_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace Engine
