#include "engine/physics/bullet_scene.h"

// Bullet's box shape fills a plane in a way the optimiser cannot follow; its inline functions
// are compiled here for the shapes derived below.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <btBulletDynamicsCommon.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/transform.h"
#include "engine/diagnostics/debug.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigidbody.h"

namespace Engine {
namespace {

constexpr btScalar kMaxMargin = 0.04f;
// A dynamic body sleeps once its whole island moved slower than these (metres and radians per
// second) for the time at rest (seconds).
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 1.0f;
constexpr btScalar kTimeAtRest = 1.0f;
// How near a sleeping body must be to an object that moves or goes to be woken by it.
constexpr btScalar kWakeReach = 0.05f;
// How far each shape's box reaches beyond the shape (as far as Bullet grows the boxes it pairs
// objects by). A body's compound drops a part's contacts as soon as the part's box stops meeting
// the other object's, and a box lying flat on the floor has a box that only just touches the
// floor's: its contacts were lost every few steps, it fell a step into the floor and was pushed
// out again, so a fallen figure never came to rest.
constexpr btScalar kBoxReach = 0.02f;
// The fastest a dynamic body turns (radians per second), as physics engines commonly hold
// bodies: a blow struck at the edge of a slender limb would spin it at hundreds of radians a
// second, and the joints whip its neighbours round as fast.
constexpr btScalar kMaxTurn = 7.0f;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform Pose(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

// A Bullet shape whose box reaches kBoxReach beyond it.
template <class Shape>
class Reaching final : public Shape {
 public:
  using Shape::Shape;
  void getAabb(const btTransform& pose, btVector3& min, btVector3& max) const override {
    Shape::getAabb(pose, min, max);
    const btVector3 reach(kBoxReach, kBoxReach, kBoxReach);
    min -= reach;
    max += reach;
  }
};

// A collider's primitive for the simulation and its pose (in the world or in its body).
struct Primitive {
  WorldShape::Kind kind = WorldShape::Kind::Box;
  Vector3 halfExtents;
  float radius = 0.0f;
  float halfLength = 0.0f;
  Vector3 position;
  Quaternion rotation;

  bool SameShape(const Primitive& o) const {
    return kind == o.kind && halfExtents == o.halfExtents && radius == o.radius && halfLength == o.halfLength;
  }
  bool operator==(const Primitive& o) const { return SameShape(o) && position == o.position && rotation == o.rotation; }

  static Primitive From(const WorldShape& shape) {
    Primitive p;
    p.kind = shape.kind;
    p.position = shape.center;
    if (shape.kind == WorldShape::Kind::Box) {
      p.halfExtents = shape.halfExtents;
      p.rotation = shape.rotation;
    } else {
      const Vector3 axis = shape.b - shape.a;
      p.radius = shape.radius;
      p.halfLength = axis.magnitude() * 0.5f;
      p.rotation = p.halfLength > 0.0f ? Quaternion::FromToRotation(Vector3::up(), axis) : Quaternion::identity();
    }
    return p;
  }

  Primitive RelativeTo(Vector3 origin, Quaternion frame) const {
    Primitive p = *this;
    const Quaternion inverse = Quaternion::Inverse(frame);
    p.position = inverse * (position - origin);
    p.rotation = inverse * rotation;
    return p;
  }

  std::unique_ptr<btCollisionShape> MakeShape() const {
    if (kind == WorldShape::Kind::Box) {
      auto box = std::make_unique<Reaching<btBoxShape>>(ToBt(halfExtents));
      const float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
      box->setMargin(std::min(kMaxMargin, smallest * 0.5f));
      return box;
    }
    if (halfLength > 0.0f) return std::make_unique<Reaching<btCapsuleShape>>(radius, halfLength * 2.0f);
    return std::make_unique<Reaching<btSphereShape>>(radius);
  }
};

struct Filter {
  int group = 0;
  int mask = 0;
  bool operator==(const Filter&) const = default;
  static Filter Of(const GameObject& object, const PhysicsSettings& settings) {
    const int layer = object.layer();
    return {static_cast<int>(1u << layer), static_cast<int>(settings.CollisionMask(layer))};
  }
};

// The bodies a simulated body is linked to by joints (once per joint; the world is not among
// them), reachable from its Bullet body's user pointer so that the pair filter can read it.
struct Joined {
  btCollisionObject* object = nullptr;
  std::vector<const Joined*> to;

  // Linked, or both linked to one same body: a figure's limbs overlap where their bones meet
  // (chest and thigh boxes both reach the pelvis), and the solver pushing them apart against the
  // joints holding them kept the figure jittering and sliding instead of letting it rest.
  bool With(const Joined& other) const {
    for (const Joined* mine : to) {
      if (mine == &other) return true;
      if (std::find(other.to.begin(), other.to.end(), mine) != other.to.end()) return true;
    }
    return false;
  }
  static const Joined* Of(const btCollisionObject& object) { return static_cast<const Joined*>(object.getUserPointer()); }
};

// Pairs the layers allow in which at least one side moves under the solver and that no joint
// keeps apart: a pair of kinematic or static objects gets no response, and pair events do not
// come from Bullet. Bullet asks only when the two objects' boxes start to meet, so a link made
// or removed between bodies already in the world has their pairs mended (`State::Rejoin`).
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override {
    if ((first->m_collisionFilterGroup & second->m_collisionFilterMask) == 0 ||
        (second->m_collisionFilterGroup & first->m_collisionFilterMask) == 0)
      return false;
    const auto& a = *static_cast<const btCollisionObject*>(first->m_clientObject);
    const auto& b = *static_cast<const btCollisionObject*>(second->m_clientObject);
    if (a.isStaticOrKinematicObject() && b.isStaticOrKinematicObject()) return false;
    const Joined* x = Joined::Of(a);
    const Joined* y = Joined::Of(b);
    return !x || !y || !x->With(*y);
  }
};

// Slows a turn faster than kMaxTurn to it.
Vector3 HeldTurn(Vector3 w) {
  const float speed = w.magnitude();
  return speed > kMaxTurn ? w * (kMaxTurn / speed) : w;
}

// Bullet's world, in which every awake dynamic body's turn is held to kMaxTurn once the solver
// is done, before the bodies move (so a limb the joints whip round turns no faster either); no
// contacts are sought ahead of fast bodies (no body has a continuous-collision threshold, so
// that search only worked out every awake body's next pose once more and found nothing); and a
// sleeping body's next pose is not foreseen (it stands still, and Bullet reads that pose only
// for the boxes of awake objects).
class World final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar) override {}
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      if (body.isStaticOrKinematicObject() || body.getActivationState() == ISLAND_SLEEPING) continue;
      body.applyDamping(timeStep);
      body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
    }
  }
  void integrateTransforms(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      if (!body.isActive() || body.isKinematicObject()) continue;
      const btVector3& w = body.getAngularVelocity();
      if (w.length2() > kMaxTurn * kMaxTurn) body.setAngularVelocity(ToBt(HeldTurn(FromBt(w))));
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
  }
};

int Depth(const GameObject& object) {
  int depth = 0;
  for (const GameObject* o = object.parent(); o; o = o->parent()) ++depth;
  return depth;
}

}  // namespace

struct BulletScene::State {
  struct Body {
    Rigidbody* rigidbody = nullptr;
    std::vector<Primitive> parts;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    Joined joined;
    bool kinematic = false;
    float mass = 0.0f;
    Filter filter;
    // The pose last given to Bullet or taken from it.
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    bool moved = false;  // a kinematic body placed anew in this step
    // A kinematic body with no solid part and no link to a dynamic one matters to nothing in
    // Bullet: it is left where it was (stale) until it does.
    bool stale = false;
    int dynamicLinks = 0;
    // What each part was made from: a collider on the body's own object keeps its part while
    // its settings and scale stay, instead of taking it anew (with float noise) every step.
    struct Source {
      std::uint64_t collider = 0;
      std::uint64_t revision = 0;
      Vector3 scale;
      bool own = false;
      bool operator==(const Source& o) const {
        return collider == o.collider && revision == o.revision && scale == o.scale && own == o.own;
      }
    };
    std::vector<Source> sources;
    // This step's parts and their sources, gathered anew (the storage is kept) once a source
    // differs from the last step's: while none does, the parts and sources stand.
    std::vector<Primitive> wanted;
    std::vector<Source> wantedSources;
    std::size_t gatheredCount = 0;
    bool differs = false;
    std::uint64_t gathered = 0;  // the sync they were gathered for

    void Gathering(std::uint64_t sync) {
      if (gathered == sync) return;
      gathered = sync;
      gatheredCount = 0;
      differs = false;
      wanted.clear();
      wantedSources.clear();
    }
    // From here on the parts are gathered anew, starting with the first `count` as they were.
    void Differs(std::size_t count) {
      if (differs) return;
      differs = true;
      wanted.assign(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(count));
      wantedSources.assign(sources.begin(), sources.begin() + static_cast<std::ptrdiff_t>(count));
    }
  };
  struct Static {
    Primitive part;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    Filter filter;
    // The collider's placement and shape settings the part was taken from.
    std::uint64_t placement = 0;
    std::uint64_t revision = 0;
  };
  struct Link {
    std::unique_ptr<btTypedConstraint> constraint;
    std::uint64_t own = 0;
    std::uint64_t other = 0;  // 0: the world
    std::uint64_t revision = 0;
    // The two bodies' entries (a body's links go before it does); null: the world.
    Body* ownBody = nullptr;
    Body* otherBody = nullptr;
  };

  // Small pools: Bullet's defaults (4,096 manifolds and algorithms) are megabytes it clears at
  // once, a few milliseconds of page faults in the frame the first collider wakes; beyond the
  // pools it allocates from the heap.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  PairFilter pairFilter;
  btSequentialImpulseConstraintSolver solver;
  World world{&dispatcher, &broadphase, &solver, &configuration};
  std::map<std::uint64_t, Body> bodies;
  std::map<std::uint64_t, Static> statics;
  // The statics in the order of their colliders, as found at the listing and trigger count
  // they were found at (a static that goes drops them).
  std::vector<std::pair<const Collider*, Static*>> staticWalk;
  std::uint64_t staticsListing = static_cast<std::uint64_t>(-1);
  std::uint64_t staticsTriggers = 0;
  // The current step's listing of the colliders and bodies.
  std::uint64_t listing = 0;
  std::map<std::uint64_t, Link> links;
  std::multiset<std::pair<std::uint64_t, std::uint64_t>> linked;  // once for each joint between the two
  std::set<std::uint64_t> warnedJoints;
  std::uint64_t syncs = 0;
  // What the bodies' parts were last gathered from, and how many of them were on an object
  // below their body's.
  struct PartCounts {
    std::uint64_t listing = static_cast<std::uint64_t>(-1);
    std::uint64_t shapeEdits = 0;
    std::uint64_t triggerEdits = 0;
    std::uint64_t scaleChanges = 0;
  };
  PartCounts partCounts;
  std::size_t childParts = 0;
  // Each part's collider, body entry and place in it, as last gathered.
  struct PartSource {
    const Collider* collider = nullptr;
    const Body* body = nullptr;
    std::size_t index = 0;
  };
  std::vector<PartSource> partSources;

  // Whether every part's collider has the scale its part was made at.
  bool ScalesStand() const {
    for (const PartSource& p : partSources)
      if (!(p.collider->transform().lossyScale() == p.body->sources[p.index].scale)) return false;
    return true;
  }
  std::uint64_t linkRevision = 0;
  // The links are looked at again only when a joint or the set of bodies changed.
  std::uint64_t jointChanges = 0;
  bool bodiesChanged = true;
  // At most this many bodies sleep (counted after each step, lowered by nothing).
  std::size_t sleepers = 0;
  Vector3 gravity;
  PhysicsSettings::Matrix masks{};
  bool wakeAll = false;
  bool linksCounted = false;
  std::vector<std::pair<int, Body*>> order;
  // The bodies in id order, listed by each sync for the rest of the step.
  std::vector<Body*> live;

  State() {
    world.setGravity(btVector3(0, 0, 0));
    // Objects that rest (statics, still kinematic bodies, sleeping bodies) keep their boxes.
    world.setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    // Bullet keeps the time at rest in one global.
    gDeactivationTime = kTimeAtRest;
  }
  ~State() {
    for (auto& [id, link] : links) world.removeConstraint(link.constraint.get());
    for (auto& [id, body] : bodies) world.removeRigidBody(body.body.get());
    for (auto& [id, s] : statics) world.removeCollisionObject(s.object.get());
  }

  static bool Asleep(const btCollisionObject& object) { return object.getActivationState() == ISLAND_SLEEPING; }
  void Wake(Body& entry) {
    if (entry.kinematic || !entry.body || !Asleep(*entry.body)) return;
    entry.body->activate(true);
    entry.rigidbody->sleeping_ = false;
  }
  // Wakes the sleeping bodies whose boxes come near the object's (it moved, changed or goes):
  // Bullet wakes nothing for a static, a body leaving or a shape changing.
  void WakeAround(const btCollisionObject& object) {
    if (sleepers == 0) return;
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    const btVector3 reach(kWakeReach, kWakeReach, kWakeReach);
    min -= reach;
    max += reach;
    for (auto& [id, entry] : bodies) {
      if (entry.kinematic || !entry.body || !Asleep(*entry.body) || entry.body.get() == &object) continue;
      btVector3 bodyMin, bodyMax;
      entry.body->getCollisionShape()->getAabb(entry.body->getWorldTransform(), bodyMin, bodyMax);
      if (TestAabbAgainstAabb2(min, max, bodyMin, bodyMax)) Wake(entry);
    }
  }
  // A static resting Bullet-side: no box update of its own, no narrow phase with sleepers.
  void PlaceStatic(btCollisionObject& object, const btTransform& pose) {
    WakeAround(object);
    object.setWorldTransform(pose);
    object.forceActivationState(ISLAND_SLEEPING);
    world.updateSingleAabb(&object);
    WakeAround(object);
  }
  void RemoveStatic(btCollisionObject& object) {
    WakeAround(object);
    world.removeCollisionObject(&object);
  }

  // Brings Bullet's pairs of two bodies whose link was made or removed in line with the pair
  // filter: the pair of the two, and each one's pairs with the bodies linked to the other.
  // Bullet asks the filter only when two objects' boxes start to meet.
  void Rejoin(const Body& a, const Body& b) {
    Repair(a.joined, b.joined);
    for (const Joined* n : b.joined.to) Repair(a.joined, *n);
    for (const Joined* m : a.joined.to) Repair(b.joined, *m);
  }
  // Drops the pair of the two objects if the filter now refuses it, or makes it if the filter
  // allows it and the broadphase's boxes of the two meet (as the broadphase would have).
  void Repair(const Joined& x, const Joined& y) {
    if (&x == &y) return;
    btBroadphaseProxy* p = x.object->getBroadphaseHandle();
    btBroadphaseProxy* q = y.object->getBroadphaseHandle();
    if (!p || !q) return;
    btOverlappingPairCache& pairs = *broadphase.getOverlappingPairCache();
    if (!pairFilter.needBroadphaseCollision(p, q)) {
      pairs.removeOverlappingPair(p, q, &dispatcher);
    } else if (Intersect(static_cast<const btDbvtProxy*>(p)->leaf->volume, static_cast<const btDbvtProxy*>(q)->leaf->volume)) {
      pairs.addOverlappingPair(p, q);
    }
  }

  // Counts each body's links to dynamic bodies, after links or kinds changed.
  void CountLinks() {
    if (linksCounted) return;
    linksCounted = true;
    for (auto& [id, entry] : bodies) entry.dynamicLinks = 0;
    for (const auto& [id, link] : links) {
      if (!link.otherBody) continue;
      if (!link.otherBody->kinematic) ++link.ownBody->dynamicLinks;
      if (!link.ownBody->kinematic) ++link.otherBody->dynamicLinks;
    }
  }
  // Puts a stale body where its transform is, at rest.
  static void Place(Body& entry) {
    if (!entry.stale) return;
    entry.stale = false;
    const Transform& t = entry.rigidbody->transform();
    entry.writtenPosition = t.position();
    entry.writtenRotation = t.rotation();
    entry.body->setWorldTransform(Pose(entry.writtenPosition, entry.writtenRotation));
    entry.body->setInterpolationWorldTransform(entry.body->getWorldTransform());
  }

  void RemoveLink(std::map<std::uint64_t, Link>::iterator it) {
    linksCounted = false;
    if (it->second.ownBody) Wake(*it->second.ownBody);
    if (it->second.otherBody) Wake(*it->second.otherBody);
    world.removeConstraint(it->second.constraint.get());
    if (it->second.otherBody) {
      Body& own = *it->second.ownBody;
      Body& other = *it->second.otherBody;
      own.joined.to.erase(std::find(own.joined.to.begin(), own.joined.to.end(), &other.joined));
      other.joined.to.erase(std::find(other.joined.to.begin(), other.joined.to.end(), &own.joined));
      Rejoin(own, other);
    }
    linked.erase(linked.find({std::min(it->second.own, it->second.other), std::max(it->second.own, it->second.other)}));
    links.erase(it);
    ++linkRevision;
    bodiesChanged = true;
  }
  void RemoveLinksOf(std::uint64_t bodyId) {
    for (auto it = links.begin(); it != links.end();) {
      const auto next = std::next(it);
      if (it->second.own == bodyId || it->second.other == bodyId) RemoveLink(it);
      it = next;
    }
  }
  std::map<std::uint64_t, Body>::iterator RemoveBody(std::map<std::uint64_t, Body>::iterator it) {
    RemoveLinksOf(it->first);
    bodiesChanged = true;
    if (it->second.body) {
      WakeAround(*it->second.body);
      world.removeRigidBody(it->second.body.get());
    }
    return bodies.erase(it);
  }
};

BulletScene::BulletScene() : state_(std::make_unique<State>()) {}

BulletScene::~BulletScene() = default;

void BulletScene::ForgetBody(const Rigidbody& body) {
  if (const auto it = state_->bodies.find(body.instanceId()); it != state_->bodies.end()) {
    state_->RemoveBody(it);
    state_->live.clear();
    state_->partSources.clear();
    state_->partCounts = {};
  }
}

void BulletScene::ForgetCollider(const Collider& collider) {
  if (const auto it = state_->statics.find(collider.instanceId()); it != state_->statics.end()) {
    state_->RemoveStatic(*it->second.object);
    state_->statics.erase(it);
    state_->staticsListing = static_cast<std::uint64_t>(-1);
  }
}

void BulletScene::ForgetJoint(const Joint& joint) {
  if (const auto it = state_->links.find(joint.instanceId()); it != state_->links.end()) state_->RemoveLink(it);
}

bool BulletScene::Linked(const Rigidbody& a, const Rigidbody& b) const {
  const std::uint64_t x = a.instanceId(), y = b.instanceId();
  return state_->linked.contains({std::min(x, y), std::max(x, y)});
}

std::uint64_t BulletScene::linkRevision() const { return state_->linkRevision; }

void BulletScene::SyncIn(const std::vector<ColliderBody>& colliders, const std::vector<Rigidbody*>& bodies,
                         std::uint64_t listing, const std::map<std::uint64_t, Joint*>& joints,
                         const PhysicsSettings& settings, float deltaTime) {
  ++state_->syncs;
  state_->listing = listing;
  // A new layer matrix or gravity wakes every body.
  state_->wakeAll = !(state_->gravity == gravity_) || settings.matrix() != state_->masks;
  state_->gravity = gravity_;
  state_->masks = settings.matrix();
  SyncBodies(colliders, bodies, listing, settings);
  SyncStatics(colliders, settings);
  SyncJoints(joints);
  SyncMotion(deltaTime);
}

void BulletScene::SyncBodies(const std::vector<ColliderBody>& colliders, const std::vector<Rigidbody*>& bodies,
                             std::uint64_t listing, const PhysicsSettings& settings) {
  // The parts stand with nothing gathered while nothing they are made from can have changed:
  // the same lists of colliders and bodies, no shape or trigger setting anywhere, every part
  // on its body's own object (one further down is taken anew every step), and no scale set
  // anywhere or every part's collider at the scale its part was made at.
  State& s = *state_;
  const std::uint64_t sync = s.syncs;
  const State::PartCounts counts{listing, Collider::shapeEdits(), Collider::triggerEdits(), Transform::scaleChanges()};
  const State::PartCounts& last = s.partCounts;
  const bool partsStand = last.listing == counts.listing && last.shapeEdits == counts.shapeEdits &&
                          last.triggerEdits == counts.triggerEdits && s.childParts == 0 &&
                          (last.scaleChanges == counts.scaleChanges || s.ScalesStand());
  s.partCounts = counts;
  // This step's parts of each body, gathered from its solid colliders (a body's colliders
  // mostly follow one another, and bodies mostly come in the order of their colliders, so the
  // last entry and the one after it are tried first).
  if (!partsStand) {
    s.childParts = 0;
    s.partSources.clear();
    auto at = s.bodies.end();
    for (const ColliderBody& live : colliders) {
      const Collider& collider = *live.collider;
      if (collider.isTrigger() || !live.simulated) continue;
      const std::uint64_t bodyId = live.body->instanceId();
      if (at == s.bodies.end() || at->first != bodyId) {
        const auto next = at == s.bodies.end() ? at : std::next(at);
        at = next != s.bodies.end() && next->first == bodyId ? next : s.bodies.try_emplace(bodyId).first;
        at->second.Gathering(sync);
      }
      State::Body* entry = &at->second;
      const std::size_t k = entry->gatheredCount++;
      const State::Body::Source source{collider.instanceId(), collider.shapeRevision(), collider.transform().lossyScale(),
                                       &collider.gameObject() == &live.body->gameObject()};
      if (!source.own) ++s.childParts;
      s.partSources.push_back({&collider, entry, k});
      const bool kept =
          source.own && k < entry->parts.size() && k < entry->sources.size() && entry->sources[k] == source;
      if (kept && !entry->differs) continue;
      entry->Differs(k);
      if (kept) {
        entry->wanted.push_back(entry->parts[k]);
      } else {
        const Transform& frame = live.body->transform();
        entry->wanted.push_back(Primitive::From(collider.worldShape()).RelativeTo(frame.position(), frame.rotation()));
      }
      entry->wantedSources.push_back(source);
    }
  }
  // Both in id order: entries of bodies gone are removed on the way.
  auto it = s.bodies.begin();
  s.live.clear();
  for (Rigidbody* rigidbody : bodies) {
    const std::uint64_t id = rigidbody->instanceId();
    while (it != s.bodies.end() && it->first < id) it = s.RemoveBody(it);
    if (it == s.bodies.end() || it->first != id) it = s.bodies.try_emplace(it, id);
    State::Body& entry = (it++)->second;
    s.live.push_back(&entry);
    const bool made = !entry.body;
    if (partsStand) {
      entry.differs = false;
    } else {
      entry.Gathering(sync);
      // Fewer parts than at the last step: the first ones stand.
      if (entry.gatheredCount != entry.sources.size()) entry.Differs(entry.gatheredCount);
    }
    std::vector<Primitive>& wanted = entry.wanted;
    // A body with no solid part takes no part in pair finding.
    const Filter filter = entry.gatheredCount == 0 ? Filter{} : Filter::Of(rigidbody->gameObject(), settings);
    const bool shapeChanged = made || (entry.differs && wanted != entry.parts);
    const bool typeChanged = made || entry.kinematic != rigidbody->isKinematic() || entry.mass != rigidbody->mass();
    if (entry.differs) entry.sources.swap(entry.wantedSources);
    if (!shapeChanged && !typeChanged && filter == entry.filter) continue;

    if (made) {
      s.bodiesChanged = true;
      entry.rigidbody = rigidbody;
      entry.compound = std::make_unique<btCompoundShape>();
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, entry.compound.get());
      entry.body = std::make_unique<btRigidBody>(info);
      entry.joined.object = entry.body.get();
      entry.body->setUserPointer(&entry.joined);
      entry.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
      entry.body->setFlags(entry.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      const Transform& t = rigidbody->transform();
      entry.body->setWorldTransform(Pose(t.position(), t.rotation()));
      entry.body->setInterpolationWorldTransform(entry.body->getWorldTransform());
      entry.writtenPosition = t.position();
      entry.writtenRotation = t.rotation();
    } else {
      s.WakeAround(*entry.body);
      s.world.removeRigidBody(entry.body.get());
      State::Place(entry);
      s.linksCounted = false;
    }
    if (shapeChanged) {
      auto compound = std::make_unique<btCompoundShape>();
      std::vector<std::unique_ptr<btCollisionShape>> shapes;
      for (const Primitive& part : wanted) {
        shapes.push_back(part.MakeShape());
        compound->addChildShape(Pose(part.position, part.rotation), shapes.back().get());
      }
      entry.body->setCollisionShape(compound.get());
      entry.compound = std::move(compound);
      entry.shapes = std::move(shapes);
      entry.parts = wanted;
    }
    entry.kinematic = rigidbody->isKinematic();
    entry.mass = rigidbody->mass();
    entry.filter = filter;
    btVector3 inertia(0, 0, 0);
    if (entry.kinematic) {
      entry.body->setCollisionFlags(entry.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      entry.body->setMassProps(0, inertia);
    } else {
      entry.body->setCollisionFlags(entry.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      if (entry.compound->getNumChildShapes() > 0) {
        entry.compound->calculateLocalInertia(entry.mass, inertia);
      } else {
        // No shape: the inertia of a ball of diameter 1.
        inertia.setValue(0.1f * entry.mass, 0.1f * entry.mass, 0.1f * entry.mass);
      }
      entry.body->setMassProps(entry.mass, inertia);
    }
    entry.body->updateInertiaTensor();
    s.world.addRigidBody(entry.body.get(), filter.group, filter.mask);
    // Awake after any change (a kinematic one works out its velocity before it rests again).
    entry.body->forceActivationState(ACTIVE_TAG);
    entry.body->setDeactivationTime(0);
    entry.rigidbody->sleeping_ = false;
    s.WakeAround(*entry.body);
  }
  while (it != s.bodies.end()) it = s.RemoveBody(it);
}

void BulletScene::SyncStatics(const std::vector<ColliderBody>& colliders, const PhysicsSettings& settings) {
  State& s = *state_;
  const auto sync = [&s, &settings](const Collider& collider, State::Static& entry, bool made) {
    const Filter filter = Filter::Of(collider.gameObject(), settings);
    const std::uint64_t placement = collider.placementVersion(), revision = collider.shapeRevision();
    // Neither moved nor changed: Bullet has it right.
    if (!made && placement == entry.placement && revision == entry.revision && filter == entry.filter) return;
    entry.placement = placement;
    entry.revision = revision;
    const Primitive part = Primitive::From(collider.worldShape());
    if (made) {
      entry.object = std::make_unique<btCollisionObject>();
    } else if (!part.SameShape(entry.part) || !(filter == entry.filter)) {
      s.RemoveStatic(*entry.object);
      made = true;
    }
    if (made) {
      entry.shape = part.MakeShape();
      entry.object->setCollisionShape(entry.shape.get());
      entry.filter = filter;
      s.world.addCollisionObject(entry.object.get(), filter.group, filter.mask);
    }
    // An unmoved static keeps its place, and Bullet its box.
    if (!made && part == entry.part) return;
    entry.part = part;
    s.PlaceStatic(*entry.object, Pose(part.position, part.rotation));
  };
  // The same lists as at the last step and no trigger switched: the statics are the ones
  // found then, in the same order.
  if (s.staticsListing == s.listing && s.staticsTriggers == Collider::triggerEdits()) {
    for (const auto& [collider, entry] : s.staticWalk) sync(*collider, *entry, false);
    return;
  }
  s.staticsListing = s.listing;
  s.staticsTriggers = Collider::triggerEdits();
  s.staticWalk.clear();
  // The colliders and the statics both in id order: entries of statics gone are removed on
  // the way.
  auto it = s.statics.begin();
  const auto drop = [&s, &it] {
    s.RemoveStatic(*it->second.object);
    it = s.statics.erase(it);
  };
  for (const ColliderBody& live : colliders) {
    const Collider* collider = live.collider;
    if (collider->isTrigger() || live.simulated) continue;
    const std::uint64_t id = collider->instanceId();
    while (it != s.statics.end() && it->first < id) drop();
    const bool made = it == s.statics.end() || it->first != id;
    if (made) it = s.statics.try_emplace(it, id);
    State::Static& entry = (it++)->second;
    s.staticWalk.emplace_back(collider, &entry);
    sync(*collider, entry, made);
  }
  while (it != s.statics.end()) drop();
}

void BulletScene::SyncJoints(const std::map<std::uint64_t, Joint*>& joints) {
  // Nothing a link is made from changed: Bullet has them right.
  if (!state_->bodiesChanged && state_->jointChanges == Joint::changes()) return;
  state_->bodiesChanged = false;
  state_->jointChanges = Joint::changes();
  const auto bodyOf = [this](const Rigidbody* r) -> State::Body* {
    if (!r) return nullptr;
    const auto it = state_->bodies.find(r->instanceId());
    return it == state_->bodies.end() ? nullptr : &it->second;
  };
  for (auto it = state_->links.begin(); it != state_->links.end();) {
    const auto next = std::next(it);
    if (!joints.contains(it->first)) state_->RemoveLink(it);
    it = next;
  }
  for (const auto& [id, joint] : joints) {
    State::Body* own = bodyOf(joint->GetComponent<Rigidbody>());
    State::Body* other = bodyOf(joint->connectedBody());
    const bool usable = own && (other || joint->linksToWorld()) && own != other;
    const std::uint64_t ownId = own ? own->rigidbody->instanceId() : 0;
    const std::uint64_t otherId = other ? other->rigidbody->instanceId() : 0;
    const auto existing = state_->links.find(id);
    if (existing != state_->links.end()) {
      const State::Link& link = existing->second;
      if (usable && link.own == ownId && link.other == otherId && link.revision == joint->revision()) continue;
      state_->RemoveLink(existing);
    }
    if (!usable) {
      if (!own && state_->warnedJoints.insert(id).second)
        Debug::LogWarning(Lifecycle::TypeName(*joint) + " on '" + joint->name() + "' has no Rigidbody; it links nothing");
      continue;
    }
    State::Place(*own);
    if (other) State::Place(*other);
    const Transform& ownFrame = own->rigidbody->transform();
    const btTransform local(ToBt(Quaternion::FromToRotation(Vector3::right(), joint->axis())),
                            ToBt(Vector3::Scale(joint->anchor(), ownFrame.lossyScale())));
    btRigidBody& otherBody = other ? *other->body : btTypedConstraint::getFixedBody();
    const btTransform world = own->body->getWorldTransform() * local;
    const btTransform otherLocal = otherBody.getWorldTransform().inverse() * world;
    State::Link link;
    link.constraint = joint->CreateConstraint(*own->body, otherBody, local, otherLocal);
    link.own = ownId;
    link.other = otherId;
    link.revision = joint->revision();
    link.ownBody = own;
    link.otherBody = other;
    state_->linksCounted = false;
    // Linked bodies are kept apart by the pair filter rather than by Bullet's per-step check.
    state_->world.addConstraint(link.constraint.get(), false);
    state_->Wake(*own);
    if (other) {
      state_->Wake(*other);
      own->joined.to.push_back(&other->joined);
      other->joined.to.push_back(&own->joined);
      state_->Rejoin(*own, *other);
    }
    state_->linked.insert({std::min(ownId, otherId), std::max(ownId, otherId)});
    ++state_->linkRevision;
    state_->links.emplace(id, std::move(link));
  }
}

void BulletScene::SyncMotion(float deltaTime) {
  State& s = *state_;
  const btVector3 gravity = ToBt(gravity_);
  bool kinematicMoved = false;
  s.CountLinks();
  for (State::Body* live : s.live) {
    State::Body& entry = *live;
    Rigidbody& r = *entry.rigidbody;
    btRigidBody& body = *entry.body;
    const bool requested = std::exchange(r.wakeRequested_, false);
    if (entry.kinematic && entry.parts.empty() && entry.dynamicLinks == 0) {
      entry.stale = true;
      entry.moved = false;
      if (!State::Asleep(body)) body.forceActivationState(ISLAND_SLEEPING);
      continue;
    }
    const Transform& t = r.transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    const bool moved = entry.stale || !(position == entry.writtenPosition) || !(rotation == entry.writtenRotation);
    const bool wake = requested || moved || s.wakeAll;
    if (entry.kinematic) {
      entry.moved = moved;
      if (moved) {
        if (entry.stale) {
          State::Place(entry);
        } else {
          body.setWorldTransform(Pose(position, rotation));
          entry.writtenPosition = position;
          entry.writtenRotation = rotation;
        }
        body.forceActivationState(ACTIVE_TAG);
        kinematicMoved = true;
      } else if (!State::Asleep(body) && body.getLinearVelocity().isZero() && body.getAngularVelocity().isZero()) {
        // Still, and Bullet has seen it stop: it rests (no pose, no box, no velocity to work out).
        body.forceActivationState(ISLAND_SLEEPING);
      }
      continue;
    }
    if (!wake && State::Asleep(body)) continue;
    // A push or a change wakes the body and starts its time at rest again.
    if (wake) {
      body.activate(true);
      r.sleeping_ = false;
    }
    if (moved) {
      // The transform was set: the body goes there.
      body.setWorldTransform(Pose(position, rotation));
      body.setInterpolationWorldTransform(body.getWorldTransform());
      body.updateInertiaTensor();
      entry.writtenPosition = position;
      entry.writtenRotation = rotation;
    }
    const int c = r.constraints();
    const Vector3 linearFactor(c & RigidbodyConstraints::FreezePositionX ? 0.0f : 1.0f,
                               c & RigidbodyConstraints::FreezePositionY ? 0.0f : 1.0f,
                               c & RigidbodyConstraints::FreezePositionZ ? 0.0f : 1.0f);
    const Vector3 angularFactor(c & RigidbodyConstraints::FreezeRotationX ? 0.0f : 1.0f,
                                c & RigidbodyConstraints::FreezeRotationY ? 0.0f : 1.0f,
                                c & RigidbodyConstraints::FreezeRotationZ ? 0.0f : 1.0f);
    body.setLinearFactor(ToBt(linearFactor));
    body.setAngularFactor(ToBt(angularFactor));

    const Rigidbody::Pending& p = r.pending_;
    Vector3 v = r.velocity_ + p.linearPerSecond * deltaTime + p.linearInstant;
    const Vector3 momentum = p.torque * deltaTime + p.angularImpulse;
    Vector3 w = r.angularVelocity_ + FromBt(body.getInvInertiaTensorWorld() * ToBt(momentum)) +
                p.angularPerSecond * deltaTime + p.angularInstant;
    v *= 1.0f / (1.0f + r.drag() * deltaTime);
    w = HeldTurn(w * (1.0f / (1.0f + r.angularDrag() * deltaTime)));
    r.pending_ = {};
    body.setLinearVelocity(ToBt(Vector3::Scale(v, linearFactor)));
    body.setAngularVelocity(ToBt(Vector3::Scale(w, angularFactor)));
    body.setGravity(r.useGravity() ? gravity : btVector3(0, 0, 0));
  }
  // A kinematic body that moved drags the sleeping bodies linked to it along (Bullet wakes
  // those it touches, not those linked to it).
  if (!kinematicMoved || s.sleepers == 0) return;
  for (const auto& [id, link] : s.links) {
    if (!link.otherBody) continue;
    if (link.ownBody->kinematic && link.ownBody->moved) s.Wake(*link.otherBody);
    if (link.otherBody->kinematic && link.otherBody->moved) s.Wake(*link.ownBody);
  }
}

void BulletScene::Step(float deltaTime) { state_->world.stepSimulation(deltaTime, 0); }

void BulletScene::SyncOut() {
  // Sleeping bodies did not move; one that fell asleep in this step has stopped.
  std::vector<std::pair<int, State::Body*>>& order = state_->order;
  order.clear();
  state_->sleepers = 0;
  for (State::Body* live : state_->live) {
    State::Body& entry = *live;
    if (entry.kinematic) continue;
    Rigidbody& r = *entry.rigidbody;
    if (State::Asleep(*entry.body)) {
      ++state_->sleepers;
      if (!r.sleeping_) r.velocity_ = r.angularVelocity_ = Vector3::zero();
      r.sleeping_ = true;
      continue;
    }
    r.sleeping_ = false;
    order.emplace_back(Depth(r.gameObject()), &entry);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& [depth, entry] : order) {
    Rigidbody& r = *entry->rigidbody;
    const btRigidBody& body = *entry->body;
    Transform& t = r.transform();
    t.SetPosition(FromBt(body.getWorldTransform().getOrigin()));
    t.SetRotation(FromBt(body.getWorldTransform().getRotation()));
    entry->writtenPosition = t.position();
    entry->writtenRotation = t.rotation();
    r.velocity_ = FromBt(body.getLinearVelocity());
    r.angularVelocity_ = FromBt(body.getAngularVelocity());
  }
}

}  // namespace Engine
