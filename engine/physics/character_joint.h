#pragma once

#include "engine/physics/joint.h"

namespace Engine {

// A ball-and-socket link for limbs: the twist about the joint axis stays within
// ±twistLimit degrees and the swing away from it within swing1Limit / swing2Limit.
class CharacterJoint : public Joint {
 public:
  float twistLimit() const { return twistLimit_; }
  float swing1Limit() const { return swing1Limit_; }
  float swing2Limit() const { return swing2Limit_; }
  void SetLimits(float twist, float swing1, float swing2);

  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& other,
                                                      const btTransform& ownFrame,
                                                      const btTransform& otherFrame) const override;

 private:
  float twistLimit_ = 20.0f;
  float swing1Limit_ = 40.0f;
  float swing2Limit_ = 40.0f;
};

}  // namespace Engine
