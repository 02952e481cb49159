#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/system.h"
#include "engine/math/vector3.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/collider_body.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/query_tree.h"
#include "engine/physics/raycast_hit.h"

namespace Engine {

class Collider;
class Joint;
class Rigidbody;
class Runtime;

// The run's physics: the live colliders, bodies and joints, the settings (from the project
// settings file of the asset folder, when there is one, as the world is made), the fixed step
// (transforms in, one Bullet step, transforms out, then the trigger and contact events), and
// the exact queries. Reached through runtime.GetSystem<PhysicsWorld>() or the Physics class.
class PhysicsWorld final : public System {
 public:
  // The longest ray a query follows.
  static constexpr float kMaxDistance = 1e4f;

  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;

  // The current runtime's world, remembered between calls so a burst of queries looks it up once.
  static PhysicsWorld& Current();

  const PhysicsSettings& settings() const { return settings_; }
  void SetSettings(const PhysicsSettings& settings) { settings_ = settings; }
  PhysicsSettings& mutableSettings() { return settings_; }
  Vector3 gravity() const { return scene_.gravity(); }
  void SetGravity(Vector3 gravity) { scene_.SetGravity(gravity); }

  // The nearest hit along the direction within maxDistance; false for a zero direction.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kMaxDistance,
               int layerMask = LayerMask::DefaultRaycastLayers, bool queryTriggers = true) const;
  // Every collider hit, once each, nearest first (equal distances in creation order).
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kMaxDistance,
                                     int layerMask = LayerMask::DefaultRaycastLayers, bool queryTriggers = true) const;
  // The colliders touching the sphere, in creation order.
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = LayerMask::DefaultRaycastLayers,
                                       bool queryTriggers = true) const;

  // Called by the components as they are enabled and disabled.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);

  void OnFixedStep(float fixedDeltaTime) override;
  void OnDestroyMarked(Component& component) override;

 private:
  // Brings the query tree up to date when a transform or a shape setting changed since.
  void Refresh() const;
  // The exact test of one collider the mask and trigger choice admit; the body and transform
  // of the hit are left to Complete.
  static bool ExactHit(Collider& collider, Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                       bool queryTriggers, RaycastHit& hit);
  static void Complete(RaycastHit& hit);

  static inline PhysicsWorld* lastFound_ = nullptr;

  Runtime& runtime_;
  PhysicsSettings settings_;
  // The live colliders and bodies in creation (instance id) order, in arrays a step walks.
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::map<std::uint64_t, Joint*> joints_;
  BulletScene scene_;
  ContactTracker contacts_;
  // The query tree holds every live collider, placed as of these two counts.
  mutable QueryTree tree_;
  mutable std::uint64_t placedStamp_ = 0;
  mutable std::uint64_t placedEdits_ = 0;
  mutable std::vector<Collider*> candidates_;
  // The live colliders with their bodies, listed anew only when a collider or body came, went
  // or was marked destroyed, or a re-parenting or a body made or freed may have changed which
  // body a collider has (the counts they were listed at).
  std::vector<ColliderBody> stepColliders_;
  std::uint64_t registryChanges_ = 0;
  std::uint64_t listedRegistry_ = static_cast<std::uint64_t>(-1);
  std::uint64_t listedParents_ = 0;
  std::uint64_t listedBodies_ = 0;
  // Counts the listings.
  std::uint64_t listings_ = 0;
};

}  // namespace Engine
