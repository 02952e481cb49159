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

void PhysicsWorld::AddCollider(Collider& collider) {
  if (colliders_.emplace(collider.instanceId(), &collider).second) tree_.Place(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (colliders_.erase(collider.instanceId()) == 0) return;
  tree_.Remove(collider);
  ++collider.generation_;
  contacts_.Forget(collider);
  scene_.ForgetCollider(collider);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (bodies_.emplace(body.instanceId(), &body).second) body.registered_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (bodies_.erase(body.instanceId()) == 0) return;
  body.registered_ = false;
  scene_.ForgetBody(body);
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
  // No game code runs until the events are delivered, so the bodies found now hold all step.
  stepColliders_.clear();
  for (const auto& [id, collider] : colliders_) {
    Rigidbody* body = collider->attachedRigidbody();
    stepColliders_.push_back({collider, body, body && body->registered_});
  }
  scene_.SyncIn(stepColliders_, bodies_, joints_, settings_, fixedDeltaTime);
  scene_.Step(fixedDeltaTime);
  scene_.SyncOut();
  contacts_.Update(stepColliders_, settings_, scene_);
  contacts_.Deliver();
}

namespace {

bool Admits(const Collider& collider, int layerMask, bool queryTriggers) {
  return (static_cast<unsigned>(layerMask) >> collider.gameObject().layer() & 1u) != 0 &&
         (queryTriggers || !collider.isTrigger());
}

// Nearest first; equal distances in creation order.
bool Nearer(const RaycastHit& a, const RaycastHit& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider->instanceId() < b.collider->instanceId();
}

}  // namespace

void PhysicsWorld::Refresh() const {
  if (placedStamp_ == Transform::lastChangeStamp() && placedEdits_ == Collider::shapeEdits()) return;
  for (const auto& [id, collider] : colliders_) tree_.Place(*collider);
  tree_.Balance();
  placedStamp_ = Transform::lastChangeStamp();
  placedEdits_ = Collider::shapeEdits();
}

bool PhysicsWorld::GatherRayCandidates(Vector3 origin, Vector3& direction, float& maxDistance, int layerMask,
                                       bool queryTriggers) const {
  direction = direction.normalized();
  if (direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return false;
  maxDistance = std::min(maxDistance, kMaxDistance);
  Refresh();
  candidates_.clear();
  rayCandidates_.clear();
  tree_.Ray(origin, direction, maxDistance, candidates_);
  for (Collider* collider : candidates_) {
    if (!Admits(*collider, layerMask, queryTriggers)) continue;
    Bounds reach = collider->bounds();
    reach.Expand(WorldShape::kFaceTolerance * 4.0f);
    float entry = 0.0f;
    if (reach.IntersectRay(origin, direction, entry) && entry <= maxDistance) rayCandidates_.push_back({entry, collider});
  }
  return !rayCandidates_.empty();
}

bool PhysicsWorld::ExactHit(const RayCandidate& candidate, Vector3 origin, Vector3 direction, float maxDistance,
                            RaycastHit& hit) {
  if (!candidate.collider->worldShape().Raycast(origin, direction, maxDistance, hit.distance, hit.normal)) return false;
  hit.point = origin + direction * hit.distance;
  hit.collider = candidate.collider;
  return true;
}

void PhysicsWorld::Complete(RaycastHit& hit) {
  hit.rigidbody = hit.collider->attachedRigidbody();
  hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &hit.collider->transform();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 bool queryTriggers) const {
  std::vector<RaycastHit> hits;
  if (!GatherRayCandidates(origin, direction, maxDistance, layerMask, queryTriggers)) return hits;
  for (const RayCandidate& candidate : rayCandidates_) {
    RaycastHit hit;
    if (!ExactHit(candidate, origin, direction, maxDistance, hit)) continue;
    Complete(hit);
    hits.push_back(hit);
  }
  std::sort(hits.begin(), hits.end(), Nearer);
  return hits;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           bool queryTriggers) const {
  if (!GatherRayCandidates(origin, direction, maxDistance, layerMask, queryTriggers)) return false;
  // Nearest bounds first: once a candidate's bounds start beyond the best hit, none after it
  // can do better (an equal distance may still win on creation order).
  std::sort(rayCandidates_.begin(), rayCandidates_.end(),
            [](const RayCandidate& a, const RayCandidate& b) { return a.entry < b.entry; });
  bool found = false;
  for (const RayCandidate& candidate : rayCandidates_) {
    if (found && candidate.entry > hit.distance) break;
    RaycastHit nearer;
    if (!ExactHit(candidate, origin, direction, maxDistance, nearer) || (found && !Nearer(nearer, hit))) continue;
    hit = nearer;
    found = true;
  }
  if (found) Complete(hit);
  return found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   bool queryTriggers) const {
  std::vector<Collider*> found;
  if (!(radius >= 0.0f)) return found;
  const WorldShape probe = WorldShape::Round(center, center, radius);
  Refresh();
  candidates_.clear();
  tree_.Overlap(probe.bounds(), candidates_);
  for (Collider* collider : candidates_)
    if (Admits(*collider, layerMask, queryTriggers) &&
        WorldShape::Separation(probe, collider->worldShape()) <= WorldShape::kSurfaceTolerance)
      found.push_back(collider);
  std::sort(found.begin(), found.end(),
            [](const Collider* a, const Collider* b) { return a->instanceId() < b->instanceId(); });
  return found;
}

}  // namespace Engine
