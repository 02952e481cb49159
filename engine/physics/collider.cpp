#include "engine/physics/collider.h"

#include "engine/core/runtime.h"
#include "engine/data/declaration.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace Engine {
namespace {

const Declaration<Collider> colliderDeclaration = Declaration<Collider>("Collider")
                                                     .Property("center", &Collider::center, &Collider::SetCenter)
                                                     .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);

}  // namespace

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { Runtime::Current().GetSystem<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() { Runtime::Current().GetSystem<PhysicsWorld>().RemoveCollider(*this); }

}  // namespace Engine
