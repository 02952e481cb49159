#include "engine/physics/character_joint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/math/mathf.h"

namespace Engine {

void CharacterJoint::SetLimits(float twist, float swing1, float swing2) {
  twistLimit_ = std::fabs(twist);
  swing1Limit_ = std::fabs(swing1);
  swing2Limit_ = std::fabs(swing2);
  Changed();
}

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(btRigidBody& own, btRigidBody& other,
                                                                    const btTransform& ownFrame,
                                                                    const btTransform& otherFrame) const {
  auto joint = std::make_unique<btConeTwistConstraint>(own, other, ownFrame, otherFrame);
  joint->setLimit(swing1Limit_ * Mathf::Deg2Rad, swing2Limit_ * Mathf::Deg2Rad, twistLimit_ * Mathf::Deg2Rad);
  return joint;
}

}  // namespace Engine
