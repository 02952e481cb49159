/*
 * Fills a collider's world shape and attached body on demand and keeps them until they go stale. A
 * changed shape setting only marks the placement stale; the next read of shape or bounds
 * recomputes both through Replace. Enabling and disabling add the collider to the physics world
 * and remove it.
 */
#include "engine/physics/collider.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace Engine {
namespace {

const Declaration<Collider> colliderDeclaration = Declaration<Collider>("Collider")
                                                     .Property("center", &Collider::center, &Collider::SetCenter)
                                                     .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);

}  // namespace

void Collider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  // Zero means not placed, so the next read calls Replace even if no transform moved.
  placement_.stamp = 0;
  ++shapeEdits_;
  ++shapeRevision_;
}

const Collider::Placement& Collider::Replace() const {
  placement_.shape = PlaceShape();
  placement_.bounds = placement_.shape.bounds();
  placement_.stamp = Transform::lastChangeStamp();
  return placement_;
}

Rigidbody* Collider::attachedRigidbody() const {
  // Both counts only grow, so their sum changes whenever either does. A body destroyed but not
  // yet freed is no longer found.
  const std::uint64_t found = Transform::parentChanges() + Rigidbody::instanceChanges();
  // A null result is kept too, so a collider without a body does not search its ancestors again
  // while the counts stand.
  if (found != bodyFound_ || (body_ && !body_->alive())) {
    body_ = GetComponentInParent<Rigidbody>();
    bodyFound_ = found;
  }
  return body_;
}

void Collider::OnEnable() { Runtime::Current().GetSystem<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() { Runtime::Current().GetSystem<PhysicsWorld>().RemoveCollider(*this); }

}  // namespace Engine
