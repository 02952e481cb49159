#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace Engine {

// How AddForce and AddTorque take their argument.
enum class ForceMode {
  Force,           // mass × acceleration, acting over exactly one fixed step
  Acceleration,    // acting over one fixed step, whatever the mass
  Impulse,         // a change of momentum at the next step
  VelocityChange,  // a change of velocity at the next step, whatever the mass
};

// Axes a body may not move along or turn about, in world space; combine with |.
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 1 << 1;
  static constexpr int FreezePositionY = 1 << 2;
  static constexpr int FreezePositionZ = 1 << 3;
  static constexpr int FreezeRotationX = 1 << 4;
  static constexpr int FreezeRotationY = 1 << 5;
  static constexpr int FreezeRotationZ = 1 << 6;
  static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
  static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
  static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

// A simulated body. Dynamic bodies move under gravity, forces and contacts and write their
// pose to the transform after each step; kinematic ones follow their transform. Its colliders
// are the enabled ones on its object and below it that have no nearer body. Its centre of mass
// is the object's position. Angular velocity is in radians per second.
class Rigidbody : public Component {
 public:
  Rigidbody() { ++instanceChanges_; }
  ~Rigidbody() override { ++instanceChanges_; }

  // Counts the bodies made and freed, so a cache of which body a collider belongs to can tell
  // that none came or went.
  static std::uint64_t instanceChanges() { return instanceChanges_; }

  float mass() const { return mass_; }
  // Values below 1e-7 are taken as 1e-7.
  void SetMass(float mass);
  bool isKinematic() const { return isKinematic_; }
  // Switching either way leaves the body at rest.
  void SetIsKinematic(bool value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value) {
    useGravity_ = value;
    wakeRequested_ = true;
  }
  float drag() const { return drag_; }
  void SetDrag(float drag) {
    drag_ = drag < 0.0f ? 0.0f : drag;
    wakeRequested_ = true;
  }
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag) {
    angularDrag_ = drag < 0.0f ? 0.0f : drag;
    wakeRequested_ = true;
  }
  int constraints() const { return constraints_; }
  void SetConstraints(int constraints) {
    constraints_ = constraints;
    wakeRequested_ = true;
  }

  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 v) {
    velocity_ = v;
    wakeRequested_ = true;
  }
  Vector3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    wakeRequested_ = true;
  }
  // A dynamic body that stayed at rest long enough sleeps: it costs nothing, stays where it
  // is with zero velocity and keeps its contacts, until something moves, pushes or changes it
  // or what it rests on or is linked to.
  bool IsSleeping() const { return sleeping_; }

  // Forces act at the next fixed step; kinematic bodies ignore them.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  // Pushes the body away from `center` at the point of its enabled colliders nearest the
  // centre (the centre of mass when the centre is inside one or there is none), with the force
  // falling linearly to 0 at `radius` (0: no falloff). `upwardsModifier` moves the centre
  // down by that much for the direction only. Nothing on kinematic or inactive bodies.
  void AddExplosionForce(float explosionForce, Vector3 center, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class BulletScene;

  // What AddForce and AddTorque gathered since the last step.
  struct Pending {
    Vector3 linearPerSecond;   // velocity change per second of the step
    Vector3 linearInstant;     // velocity change
    Vector3 torque;            // angular momentum per second
    Vector3 angularImpulse;    // angular momentum
    Vector3 angularPerSecond;  // angular velocity change per second
    Vector3 angularInstant;    // angular velocity change
  };

  bool simulated() const { return !isKinematic_ && gameObject().activeInHierarchy() && alive(); }

  static inline std::uint64_t instanceChanges_ = 0;

  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  int constraints_ = RigidbodyConstraints::None;
  Vector3 velocity_;
  Vector3 angularVelocity_;
  Pending pending_;
  // Set by every change a sleeping body wakes for; the simulation takes it at the next step.
  bool wakeRequested_ = false;
  bool sleeping_ = false;
  // Among the physics world's live bodies.
  bool registered_ = false;
};

}  // namespace Engine
