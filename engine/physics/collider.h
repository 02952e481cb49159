#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/transform.h"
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
  void SetCenter(Vector3 center);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value) {
    isTrigger_ = value;
    ++triggerEdits_;
  }

  // The nearest Rigidbody on this object or an ancestor, or null. Kept until a body is made
  // or freed, one is destroyed or an object is re-parented.
  Rigidbody* attachedRigidbody() const;
  // The world box around the shape, whether or not the collider is enabled.
  Bounds bounds() const { return Placed().bounds; }
  // The nearest point of the shape; the point itself when it is inside.
  Vector3 ClosestPoint(Vector3 position) const { return worldShape().ClosestPoint(position); }
  Vector3 ClosestPointOnBounds(Vector3 position) const { return bounds().ClosestPoint(position); }

  // The shape in world space, from the object's transform (scale included). Kept until the
  // transform, one above it or a setting of the shape changes.
  const WorldShape& worldShape() const { return Placed().shape; }
  // Counts the changes of shape settings of all colliders, so a cache of many colliders'
  // shapes can tell that none changed.
  static std::uint64_t shapeEdits() { return shapeEdits_; }
  // Counts the trigger settings of all colliders.
  static std::uint64_t triggerEdits() { return triggerEdits_; }
  // Counts the changes of this collider's shape settings.
  std::uint64_t shapeRevision() const { return shapeRevision_; }
  // Changes when the world shape is placed anew after a move (with shapeRevision(), it tells
  // a cache of the shape that nothing changed).
  std::uint64_t placementVersion() const { return Placed().stamp; }

  // Counts how often physics has let go of this collider; an event queued before then
  // is stale.
  std::uint64_t physicsGeneration() const { return generation_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The shape in world space, computed afresh.
  virtual WorldShape PlaceShape() const = 0;
  // Called by every setter of a shape setting.
  void ShapeChanged();

 private:
  friend class ContactTracker;
  friend class PhysicsWorld;

  struct Placement {
    WorldShape shape;
    Bounds bounds;
    std::uint64_t stamp = 0;  // Transform::lastChangeStamp() when placed; 0: not placed
  };
  const Placement& Placed() const {
    return placement_.stamp != 0 && transform().placementStamp() <= placement_.stamp ? placement_ : Replace();
  }
  // Places the shape anew where the transforms now put it.
  const Placement& Replace() const;

  static inline std::uint64_t shapeEdits_ = 0;
  static inline std::uint64_t triggerEdits_ = 0;

  mutable Placement placement_;
  // The attached body and the count of re-parentings and bodies made or freed it was found at.
  mutable Rigidbody* body_ = nullptr;
  mutable std::uint64_t bodyFound_ = static_cast<std::uint64_t>(-1);
  Vector3 center_;
  bool isTrigger_ = false;
  std::uint64_t shapeRevision_ = 0;
  std::uint64_t generation_ = 0;
  // Where the contact tracker keeps its record of it.
  std::size_t contactSlot_ = static_cast<std::size_t>(-1);
};

}  // namespace Engine
