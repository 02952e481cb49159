#pragma once

#include "engine/physics/joint.h"

namespace Engine {

// Holds the two bodies in their relative pose.
class FixedJoint : public Joint {
 public:
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& other,
                                                      const btTransform& ownFrame,
                                                      const btTransform& otherFrame) const override;
};

}  // namespace Engine
