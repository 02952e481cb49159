#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/resources.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/project_settings.h"
#include "engine/physics/rigidbody.h"

namespace Engine {

PhysicsWorld::PhysicsWorld(Runtime&) {
  if (const ProjectSettings* file = Resources::Load<ProjectSettings>(ProjectSettings::kPath)) file->ApplyTo(settings_);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::AddCollider(Collider& collider) { colliders_.emplace(collider.instanceId(), &collider); }

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (colliders_.erase(collider.instanceId()) == 0) return;
  ++collider.generation_;
  contacts_.Forget(collider);
  scene_.ForgetCollider(collider);
}

void PhysicsWorld::AddBody(Rigidbody& body) { bodies_.emplace(body.instanceId(), &body); }

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (bodies_.erase(body.instanceId()) > 0) scene_.ForgetBody(body);
}

void PhysicsWorld::AddJoint(Joint& joint) { joints_.emplace(joint.instanceId(), &joint); }

void PhysicsWorld::RemoveJoint(Joint& joint) {
  if (joints_.erase(joint.instanceId()) > 0) scene_.ForgetJoint(joint);
}

void PhysicsWorld::OnDestroyMarked(Component& component) {
  if (auto* collider = dynamic_cast<Collider*>(&component)) RemoveCollider(*collider);
  if (auto* body = dynamic_cast<Rigidbody*>(&component)) RemoveBody(*body);
  if (auto* joint = dynamic_cast<Joint*>(&component)) RemoveJoint(*joint);
}

void PhysicsWorld::OnFixedStep(float fixedDeltaTime) {
  scene_.SyncIn(colliders_, bodies_, joints_, settings_, fixedDeltaTime);
  scene_.Step(fixedDeltaTime);
  scene_.SyncOut();
  contacts_.Update(colliders_, settings_, scene_);
  contacts_.Deliver();
}

template <class Visit>
void PhysicsWorld::ForEachQueried(int layerMask, bool queryTriggers, Visit&& visit) const {
  const auto mask = static_cast<unsigned>(layerMask);
  for (const auto& [id, collider] : colliders_) {
    if ((mask >> collider->gameObject().layer() & 1u) == 0) continue;
    if (collider->isTrigger() && !queryTriggers) continue;
    visit(*collider, collider->worldShape());
  }
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 bool queryTriggers) const {
  std::vector<RaycastHit> hits;
  const Vector3 d = direction.normalized();
  if (d.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return hits;
  maxDistance = std::min(maxDistance, kMaxDistance);
  ForEachQueried(layerMask, queryTriggers, [&](Collider& collider, const WorldShape& shape) {
    Bounds reach = shape.bounds();
    reach.Expand(WorldShape::kFaceTolerance * 4.0f);
    float entry = 0.0f;
    if (!reach.IntersectRay(origin, d, entry) || entry > maxDistance) return;
    RaycastHit hit;
    if (!shape.Raycast(origin, d, maxDistance, hit.distance, hit.normal)) return;
    hit.point = origin + d * hit.distance;
    hit.collider = &collider;
    hit.rigidbody = collider.attachedRigidbody();
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &collider.transform();
    hits.push_back(hit);
  });
  // Visited in creation order, so a stable sort keeps that order among equal distances.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           bool queryTriggers) const {
  const std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, layerMask, queryTriggers);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   bool queryTriggers) const {
  std::vector<Collider*> found;
  if (!(radius >= 0.0f)) return found;
  const WorldShape probe = WorldShape::Round(center, center, radius);
  ForEachQueried(layerMask, queryTriggers, [&](Collider& collider, const WorldShape& shape) {
    if (WorldShape::Separation(probe, shape) <= WorldShape::kSurfaceTolerance) found.push_back(&collider);
  });
  return found;
}

}  // namespace Engine
