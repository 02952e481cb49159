#include "engine/physics/hinge_joint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/data/declaration.h"
#include "engine/math/mathf.h"

namespace Engine {
namespace {

// Setting one limit moves the other out of its way, so the two may come in either order.
const Declaration<HingeJoint> hingeJointDeclaration =
    Declaration<HingeJoint>("HingeJoint")
        .Base<Joint>()
        .Property("useLimits", &HingeJoint::useLimits, &HingeJoint::SetUseLimits)
        .Property("minAngle", &HingeJoint::minAngle,
                  [](HingeJoint& j, float v) { j.SetLimits(v, std::max(v, j.maxAngle())); })
        .Property("maxAngle", &HingeJoint::maxAngle,
                  [](HingeJoint& j, float v) { j.SetLimits(std::min(v, j.minAngle()), v); });

}  // namespace

void HingeJoint::SetUseLimits(bool value) {
  useLimits_ = value;
  Changed();
}

void HingeJoint::SetLimits(float minAngle, float maxAngle) {
  minAngle_ = std::min(minAngle, maxAngle);
  maxAngle_ = std::max(minAngle, maxAngle);
  Changed();
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& own, btRigidBody& other,
                                                                const btTransform& ownFrame,
                                                                const btTransform& otherFrame) const {
  // The hinge turns about its frames' z axis: bring x there.
  const btTransform xToZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
  auto hinge = std::make_unique<btHingeConstraint>(own, other, ownFrame * xToZ, otherFrame * xToZ);
  if (useLimits_) hinge->setLimit(minAngle_ * Mathf::Deg2Rad, maxAngle_ * Mathf::Deg2Rad);
  return hinge;
}

}  // namespace Engine
