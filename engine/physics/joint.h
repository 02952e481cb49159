#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace Engine {

class Rigidbody;

// A link between the body on this object and `connectedBody` (the world when null). The
// anchor is a point in this object's space; the connected side's anchor is where that point
// is when the link is made. Linked bodies do not collide or report contacts with each other.
// Destroying or deactivating the component frees the link.
class Joint : public Component {
 public:
  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  // Null links to the world. A connected body that is later destroyed leaves no link.
  void SetConnectedBody(Rigidbody* body);
  bool linksToWorld() const { return !hasConnectedBody_; }
  Vector3 anchor() const { return anchor_; }
  void SetAnchor(Vector3 anchor);
  // The joint's main axis in this object's space.
  Vector3 axis() const { return axis_; }
  void SetAxis(Vector3 axis);

  // Bumped whenever what the link is made from changes, so it is made again.
  std::uint64_t revision() const { return revision_; }
  // Counts every change of any joint's link settings and every joint enabled or disabled, so
  // the links need looking at only when it moved.
  static std::uint64_t changes() { return changes_; }
  // The simulation's link between the two bodies, given frames whose x axis is the joint axis,
  // each in its own body's space.
  virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& other,
                                                              const btTransform& ownFrame,
                                                              const btTransform& otherFrame) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Changed() {
    ++revision_;
    ++changes_;
  }

 private:
  Ref<Rigidbody> connectedBody_;
  bool hasConnectedBody_ = false;
  Vector3 anchor_;
  Vector3 axis_ = Vector3::right();
  std::uint64_t revision_ = 0;
  static inline std::uint64_t changes_ = 0;
};

}  // namespace Engine
