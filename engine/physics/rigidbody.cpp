/*
 * Turns pushes on a body into velocity and momentum changes that gather in pending_ for the next
 * fixed step; nothing here moves the body. An explosion is reduced to a force at one point, and
 * that to a plain force plus a moment about the object's position. Accepted pushes also set
 * wakeRequested_, so a sleeping body takes them up.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <limits>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace Engine {
namespace {

// Velocities and pending forces are runtime state.
const Declaration<Rigidbody> rigidbodyDeclaration =
    Declaration<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);

}  // namespace

void Rigidbody::SetMass(float mass) {
  // AddForce divides by the mass, so it must stay above zero.
  mass_ = std::max(mass, 1e-7f);
  wakeRequested_ = true;
}

void Rigidbody::SetIsKinematic(bool value) {
  // Setting the same value again must not wipe the velocities and pending forces.
  if (value == isKinematic_) return;
  isKinematic_ = value;
  velocity_ = angularVelocity_ = Vector3::zero();
  pending_ = {};
  wakeRequested_ = true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!simulated()) return;
  wakeRequested_ = true;
  switch (mode) {
    // With a mass of 2, a force of 10 adds 5 here, while Acceleration adds the full 10.
    case ForceMode::Force: pending_.linearPerSecond += force / mass_; break;
    case ForceMode::Acceleration: pending_.linearPerSecond += force; break;
    case ForceMode::Impulse: pending_.linearInstant += force / mass_; break;
    case ForceMode::VelocityChange: pending_.linearInstant += force; break;
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!simulated()) return;
  wakeRequested_ = true;
  switch (mode) {
    // Torques are not divided here: momentum and angular velocity gather in separate fields, since
    // converting between them takes the inertia.
    case ForceMode::Force: pending_.torque += torque; break;
    case ForceMode::Acceleration: pending_.angularPerSecond += torque; break;
    case ForceMode::Impulse: pending_.angularImpulse += torque; break;
    case ForceMode::VelocityChange: pending_.angularInstant += torque; break;
  }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  if (!simulated()) return;
  AddForce(force, mode);
  // The turning part goes through the inertia, so the mass-free modes become momentum.
  const bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  const Vector3 moment = Vector3::Cross(position - transform().position(), massFree ? force * mass_ : force);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    pending_.torque += moment;
  } else {
    pending_.angularImpulse += moment;
  }
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!simulated()) return;
  const Vector3 centreOfMass = transform().position();
  Vector3 point = centreOfMass;
  float nearest = std::numeric_limits<float>::max();
  bool inside = false;
  for (Collider* collider : gameObject().GetComponentsInChildren<Collider>()) {
    // The search also finds colliders below that belong to a nearer body; those must not draw the
    // push.
    if (!collider->isActiveAndEnabled() || collider->attachedRigidbody() != this) continue;
    const Vector3 candidate = collider->ClosestPoint(center);
    const float distance = (candidate - center).sqrMagnitude();
    if (distance == 0.0f) inside = true;
    if (distance < nearest) {
      nearest = distance;
      point = candidate;
    }
  }
  // A point at the explosion's centre gives no direction, so the push acts at the centre of mass,
  // where it has no moment.
  if (inside) point = centreOfMass;
  const float distance = (point - center).magnitude();
  // Past the radius the falloff would turn negative and pull: with radius 10, distance 4 gives 0.6
  // but 15 would give -0.5.
  if (radius > 0.0f && distance >= radius) return;
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // With the point 4 to the side and a modifier of 3, the direction is 0.8 sideways and 0.6 up.
  const Vector3 direction = (point - (center - Vector3::up() * upwardsModifier)).normalized();
  AddForceAtPosition(direction * (explosionForce * falloff), point, mode);
}

void Rigidbody::OnEnable() { Runtime::Current().GetSystem<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() { Runtime::Current().GetSystem<PhysicsWorld>().RemoveBody(*this); }

}  // namespace Engine
