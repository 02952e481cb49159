/*
 * Keeps a joint's link settings and tells the physics world when the joint comes and goes. Setters
 * go through Changed, which moves both this joint's revision and the shared count.
 */
#include "engine/physics/joint.h"

#include "engine/core/runtime.h"
#include "engine/data/declaration.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace Engine {
namespace {

// "connectedBody" is a reference: null (the world), {"ref": ...} or a prefab path.
const Declaration<Joint> jointDeclaration = Declaration<Joint>("Joint")
                                                .Property("connectedBody", &Joint::connectedBody, &Joint::SetConnectedBody)
                                                .Property("anchor", &Joint::anchor, &Joint::SetAnchor)
                                                .Property("axis", &Joint::axis, &Joint::SetAxis);

}  // namespace

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  // Remembers that a body was asked for, so a reference emptied by that body's destruction is not
  // taken for a link to the world.
  hasConnectedBody_ = body != nullptr;
  Changed();
}

void Joint::SetAnchor(Vector3 anchor) {
  anchor_ = anchor;
  Changed();
}

void Joint::SetAxis(Vector3 axis) {
  axis_ = axis;
  Changed();
}

void Joint::OnEnable() {
  // The settings are the same, so only the shared count moves.
  ++changes_;
  Runtime::Current().GetSystem<PhysicsWorld>().AddJoint(*this);
}

void Joint::OnDisable() {
  ++changes_;
  Runtime::Current().GetSystem<PhysicsWorld>().RemoveJoint(*this);
}

}  // namespace Engine
