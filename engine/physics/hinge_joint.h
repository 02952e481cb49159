#pragma once

#include "engine/physics/joint.h"

namespace Engine {

// Lets the bodies turn about the joint axis only, within [minAngle, maxAngle] degrees when
// useLimits is on.
class HingeJoint : public Joint {
 public:
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool value);
  float minAngle() const { return minAngle_; }
  float maxAngle() const { return maxAngle_; }
  void SetLimits(float minAngle, float maxAngle);

  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& other,
                                                      const btTransform& ownFrame,
                                                      const btTransform& otherFrame) const override;

 private:
  bool useLimits_ = false;
  float minAngle_ = 0.0f;
  float maxAngle_ = 0.0f;
};

}  // namespace Engine
