/*
 * Keeps a joint's twist and swing limits in degrees and builds a Bullet cone-twist constraint from
 * them. Each property setter replaces one limit and passes the other two back through SetLimits(),
 * so all edits share one path that ends in Changed(). CreateConstraint() reads the stored limits
 * each time it builds.
 */
#include "engine/physics/character_joint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/data/declaration.h"
#include "engine/math/mathf.h"

namespace Engine {
namespace {

const Declaration<CharacterJoint> characterJointDeclaration =
    Declaration<CharacterJoint>("CharacterJoint")
        .Base<Joint>()
        .Property("twistLimit", &CharacterJoint::twistLimit,
                  [](CharacterJoint& j, float v) { j.SetLimits(v, j.swing1Limit(), j.swing2Limit()); })
        .Property("swing1Limit", &CharacterJoint::swing1Limit,
                  [](CharacterJoint& j, float v) { j.SetLimits(j.twistLimit(), v, j.swing2Limit()); })
        .Property("swing2Limit", &CharacterJoint::swing2Limit,
                  [](CharacterJoint& j, float v) { j.SetLimits(j.twistLimit(), j.swing1Limit(), v); });

}  // namespace

void CharacterJoint::SetLimits(float twist, float swing1, float swing2) {
  // Signs are dropped, so -30 is kept as 30; Bullet applies each limit to both sides of zero.
  twistLimit_ = std::fabs(twist);
  swing1Limit_ = std::fabs(swing1);
  swing2Limit_ = std::fabs(swing2);
  Changed();
}

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(btRigidBody& own, btRigidBody& other,
                                                                    const btTransform& ownFrame,
                                                                    const btTransform& otherFrame) const {
  // The constraint refers to both bodies without owning them, so they must outlive it.
  auto joint = std::make_unique<btConeTwistConstraint>(own, other, ownFrame, otherFrame);
  // Bullet wants radians and takes the twist last, whereas SetLimits() takes it first; 90 degrees
  // becomes about 1.571.
  joint->setLimit(swing1Limit_ * Mathf::Deg2Rad, swing2Limit_ * Mathf::Deg2Rad, twistLimit_ * Mathf::Deg2Rad);
  return joint;
}

}  // namespace Engine
