/*
 * Keeps the registries of live colliders, bodies and joints, runs the fixed step over them and
 * answers ray and sphere queries. Components register as they are enabled and leave when disabled
 * or marked destroyed, and each removal also reaches the scene. A step moves data into the Bullet
 * scene, simulates, copies results out, then updates and delivers contacts. Queries use a separate
 * tree, refreshed only when change counts moved: the tree proposes candidates and the colliders'
 * own shapes decide.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/type_match.h"
#include "engine/data/resources.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/project_settings.h"
#include "engine/physics/rigidbody.h"

namespace Engine {

namespace {

// Where the item is, or would be, in a list kept in instance id order.
template <class T>
typename std::vector<T*>::iterator Slot(std::vector<T*>& list, const T& item) {
  // A binary search, so an item's id must not change while it is listed.
  return std::lower_bound(list.begin(), list.end(), item.instanceId(),
                          [](const T* x, std::uint64_t id) { return x->instanceId() < id; });
}

// Keeps a list in instance id order; false when the item was there already.
template <class T>
bool Insert(std::vector<T*>& list, T& item) {
  const auto at = Slot(list, item);
  // The slot may be the end or hold another item, so both are checked before the pointer is
  // trusted to match.
  if (at != list.end() && *at == &item) return false;
  list.insert(at, &item);
  return true;
}

// False when the item was not there.
template <class T>
bool Erase(std::vector<T*>& list, T& item) {
  const auto at = Slot(list, item);
  if (at == list.end() || *at != &item) return false;
  list.erase(at);
  return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) {
  // With no settings file the defaults of PhysicsSettings stand.
  if (const ProjectSettings* file = Resources::Load<ProjectSettings>(ProjectSettings::kPath)) file->ApplyTo(settings_);
}

PhysicsWorld::~PhysicsWorld() {
  // Otherwise Current would read the runtime of a freed world.
  if (lastFound_ == this) lastFound_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
  Runtime& runtime = Runtime::Current();
  // The remembered world serves only its own runtime; a switch of runtime looks it up again.
  if (!lastFound_ || &lastFound_->runtime_ != &runtime) lastFound_ = &runtime.GetSystem<PhysicsWorld>();
  return *lastFound_;
}

void PhysicsWorld::AddCollider(Collider& collider) {
  // A repeated add ends here, so the change count moves only for a real change and causes no
  // needless listing.
  if (!Insert(colliders_, collider)) return;
  ++registryChanges_;
  tree_.Place(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (!Erase(colliders_, collider)) return;
  ++registryChanges_;
  // The tree holds a plain pointer to the collider, so its leaf must go before the collider can be
  // freed.
  tree_.Remove(collider);
  ++collider.generation_;
  contacts_.Forget(collider);
  scene_.ForgetCollider(collider);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (!Insert(bodies_, body)) return;
  ++registryChanges_;
  body.registered_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (!Erase(bodies_, body)) return;
  ++registryChanges_;
  body.registered_ = false;
  scene_.ForgetBody(body);
}

// emplace keeps an existing entry, so adding a joint twice has no effect.
void PhysicsWorld::AddJoint(Joint& joint) { joints_.emplace(joint.instanceId(), &joint); }

void PhysicsWorld::RemoveJoint(Joint& joint) {
  // A joint may be removed when marked destroyed and again when disabled; the scene is told only
  // the first time.
  if (joints_.erase(joint.instanceId()) > 0) scene_.ForgetJoint(joint);
}

void PhysicsWorld::OnDestroyMarked(Component& component) {
  if (auto* collider = TypeMatch::As<Collider>(component)) RemoveCollider(*collider);
  if (auto* body = TypeMatch::As<Rigidbody>(component)) {
    // A collider's body is found anew once that body is marked, registered or not.
    ++registryChanges_;
    RemoveBody(*body);
  }
  if (auto* joint = TypeMatch::As<Joint>(component)) RemoveJoint(*joint);
}

void PhysicsWorld::OnFixedStep(float fixedDeltaTime) {
  // No game code runs until the events are delivered, so the bodies found now hold all step.
  if (listedRegistry_ != registryChanges_ || listedParents_ != Transform::parentChanges() ||
      listedBodies_ != Rigidbody::instanceChanges()) {
    // listedRegistry_ starts at the largest value while registryChanges_ starts at 0, so the first
    // step always lists.
    listedRegistry_ = registryChanges_;
    listedParents_ = Transform::parentChanges();
    listedBodies_ = Rigidbody::instanceChanges();
    ++listings_;
    stepColliders_.clear();
    for (Collider* collider : colliders_) {
      Rigidbody* body = collider->attachedRigidbody();
      // A collider can find a body that is not registered, so the entry carries that fact beside
      // the pointer.
      stepColliders_.push_back({collider, body, body && body->registered_});
    }
  }
  // The order matters: the simulation needs this step's transforms and links, and the contacts are
  // read from the scene after it has moved.
  scene_.SyncIn(stepColliders_, bodies_, listings_, joints_, settings_, fixedDeltaTime);
  scene_.Step(fixedDeltaTime);
  scene_.SyncOut();
  contacts_.Update(stepColliders_, settings_, scene_);
  // Event handlers may add or remove components here. That moves the counts, and the next step
  // lists the colliders anew.
  contacts_.Deliver();
}

namespace {

bool Admits(const Collider& collider, int layerMask, bool queryTriggers) {
  // The layer's bit is shifted down to bit 0. With the default mask, layer 2 gives 0 and is left
  // out, while layer 0 gives 1.
  return (static_cast<unsigned>(layerMask) >> collider.gameObject().layer() & 1u) != 0 &&
         (queryTriggers || !collider.isTrigger());
}

// Nearest first; equal distances in creation order.
bool Nearer(const RaycastHit& a, const RaycastHit& b) {
  // Sorting and the single raycast share this rule, so Raycast agrees with the first entry of
  // RaycastAll.
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider->instanceId() < b.collider->instanceId();
}

// Makes the direction a unit one and caps the length; false when the ray can find nothing.
bool PrepareRay(Vector3& direction, float& maxDistance) {
  direction = direction.normalized();
  // Written as a negated comparison so that NaN is refused along with negative lengths. A length
  // of 0 is allowed.
  if (direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return false;
  maxDistance = std::min(maxDistance, PhysicsWorld::kMaxDistance);
  return true;
}

}  // namespace

void PhysicsWorld::Refresh() const {
  // Adding and removing colliders does not count here, since those calls update the tree
  // themselves.
  if (placedStamp_ == Transform::lastChangeStamp() && placedEdits_ == Collider::shapeEdits()) return;
  tree_.PlaceAll();
  tree_.Balance();
  placedStamp_ = Transform::lastChangeStamp();
  placedEdits_ = Collider::shapeEdits();
}

bool PhysicsWorld::ExactHit(Collider& collider, Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                            bool queryTriggers, RaycastHit& hit) {
  // The cheap mask and trigger test comes first. The shape fills in distance and normal.
  if (!Admits(collider, layerMask, queryTriggers) ||
      !collider.worldShape().Raycast(origin, direction, maxDistance, hit.distance, hit.normal))
    return false;
  // Holds only for a unit direction, which PrepareRay has seen to.
  hit.point = origin + direction * hit.distance;
  hit.collider = &collider;
  return true;
}

void PhysicsWorld::Complete(RaycastHit& hit) {
  hit.rigidbody = hit.collider->attachedRigidbody();
  // A collider with a body reports the body's transform, which may belong to another object than
  // the collider's.
  hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &hit.collider->transform();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 bool queryTriggers) const {
  std::vector<RaycastHit> hits;
  if (!PrepareRay(direction, maxDistance)) return hits;
  Refresh();
  tree_.Ray(origin, direction, maxDistance, [&](Collider& collider, float reach) {
    RaycastHit hit;
    if (ExactHit(collider, origin, direction, maxDistance, layerMask, queryTriggers, hit)) {
      Complete(hit);
      hits.push_back(hit);
    }
    // Handing back the reach unchanged keeps the walk at full length, so farther hits are found
    // too.
    return reach;
  });
  std::sort(hits.begin(), hits.end(), Nearer);
  return hits;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           bool queryTriggers) const {
  if (!PrepareRay(direction, maxDistance)) return false;
  Refresh();
  // The tree opens nearer boxes first and none that starts beyond the best hit: no collider
  // there can do better (one at an equal distance may still win on creation order).
  bool found = false;
  tree_.Ray(origin, direction, maxDistance, [&](Collider& collider, float reach) {
    // A separate hit, so a worse candidate does not overwrite the best one so far.
    RaycastHit nearer;
    if (!ExactHit(collider, origin, direction, maxDistance, layerMask, queryTriggers, nearer) ||
        (found && !Nearer(nearer, hit)))
      return reach;
    hit = nearer;
    found = true;
    // Shortens the rest of the walk: after a hit at 4, a waiting box entered at 7 is dropped
    // unopened.
    return hit.distance;
  });
  // Done once, for the winner only. Without a hit the caller's `hit` is left as it was.
  if (found) Complete(hit);
  return found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   bool queryTriggers) const {
  std::vector<Collider*> found;
  if (!(radius >= 0.0f)) return found;
  const WorldShape probe = WorldShape::Round(center, center, radius);
  Refresh();
  // The list is kept between calls for its capacity, so two queries on one world must not run at
  // the same time.
  candidates_.clear();
  tree_.Overlap(probe.bounds(), candidates_);
  // The tree compares boxes only, so a collider near a corner of the sphere's box may be listed
  // without touching the sphere; the separation test settles it.
  for (Collider* collider : candidates_)
    if (Admits(*collider, layerMask, queryTriggers) &&
        WorldShape::Separation(probe, collider->worldShape()) <= WorldShape::kSurfaceTolerance)
      found.push_back(collider);
  std::sort(found.begin(), found.end(),
            [](const Collider* a, const Collider* b) { return a->instanceId() < b->instanceId(); });
  return found;
}

}  // namespace Engine
