#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/physics/collider_body.h"

namespace Engine {

class Collider;
class Joint;
class PhysicsSettings;
class Rigidbody;

// The simulation's copy of the physics components, kept in Bullet: each body a rigid body
// with a compound of its solid colliders, each solid collider without a body a static object,
// each joint a constraint. Triggers are not simulated. Brought in line with the components
// before each step; dynamic bodies write their poses and velocities back after it.
class BulletScene {
 public:
  BulletScene();
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 gravity) { gravity_ = gravity; }

  // Makes, changes and removes simulated objects to match the components; moves kinematic
  // and static ones to their transforms, teleports dynamic ones whose transform was set, and
  // hands the bodies their velocities with the forces gathered for this step.
  // The bodies in instance id order; `listing` changes whenever the two lists are made anew.
  void SyncIn(const std::vector<ColliderBody>& colliders, const std::vector<Rigidbody*>& bodies, std::uint64_t listing,
              const std::map<std::uint64_t, Joint*>& joints, const PhysicsSettings& settings, float deltaTime);
  // One step of exactly `deltaTime`.
  void Step(float deltaTime);
  // Dynamic bodies write their poses (parents before children) and velocities back.
  void SyncOut();

  void ForgetBody(const Rigidbody& body);
  void ForgetCollider(const Collider& collider);
  void ForgetJoint(const Joint& joint);
  // Whether a live joint links the two bodies.
  bool Linked(const Rigidbody& a, const Rigidbody& b) const;
  // Counts the changes of which bodies are linked.
  std::uint64_t linkRevision() const;

 private:
  struct State;
  void SyncBodies(const std::vector<ColliderBody>& colliders, const std::vector<Rigidbody*>& bodies,
                  std::uint64_t listing, const PhysicsSettings& settings);
  void SyncStatics(const std::vector<ColliderBody>& colliders, const PhysicsSettings& settings);
  void SyncJoints(const std::map<std::uint64_t, Joint*>& joints);
  void SyncMotion(float deltaTime);

  std::unique_ptr<State> state_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace Engine
