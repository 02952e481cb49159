/*
 * Makes FixedJoint known to data under that name with the properties of Joint, and builds its link
 * as a Bullet fixed constraint from the two frames it is handed, with no settings of its own.
 */
#include "engine/physics/fixed_joint.h"

#include <btBulletDynamicsCommon.h>
#include "engine/data/declaration.h"

namespace Engine {
namespace {

const Declaration<FixedJoint> fixedJointDeclaration = Declaration<FixedJoint>("FixedJoint").Base<Joint>();

}  // namespace

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(btRigidBody& own, btRigidBody& other,
                                                                const btTransform& ownFrame,
                                                                const btTransform& otherFrame) const {
  return std::make_unique<btFixedConstraint>(own, other, ownFrame, otherFrame);
}

}  // namespace Engine
