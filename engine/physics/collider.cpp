#include "engine/physics/collider.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace Engine {

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { Runtime::Current().GetSystem<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() { Runtime::Current().GetSystem<PhysicsWorld>().RemoveCollider(*this); }

}  // namespace Engine
