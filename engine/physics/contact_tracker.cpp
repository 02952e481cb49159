#include "engine/physics/contact_tracker.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigidbody.h"

namespace Engine {
namespace {

// A collider as seen in one step.
struct Entry {
  Collider* collider = nullptr;
  WorldShape shape;
  // The shape at the last step (the shape itself when new).
  WorldShape start;
  Vector3 motion;
  Bounds swept;
  Rigidbody* body = nullptr;
  // How far the shape is from its last step's shape moved by `motion` (infinite when it turned,
  // changed size or is new): a pair's separation changes by at most both drifts and the
  // difference of the motions.
  float drift = 0.0f;
  // Moved by the solver during the step; every other collider is put in place before it.
  bool dynamic = false;

  bool Moved() const { return drift > 0.0f || motion.sqrMagnitude() > 0.0f; }
  // How far any point of the shape got from where it was at the last step, at most.
  float Reach() const { return motion.magnitude() + drift; }
};

// Room left around the swept boxes in the tree, so its float arithmetic never drops a pair
// the exact tests would keep.
constexpr float kSlack = 1e-2f;
// How far a collider may move before its box in the tree is moved.
constexpr float kMargin = 0.1f;

btDbvtVolume Grown(const Bounds& bounds, float amount) {
  const Vector3 grow(amount, amount, amount);
  const Vector3 lo = bounds.min() - grow, hi = bounds.max() + grow;
  return btDbvtVolume::FromMM(btVector3(lo.x, lo.y, lo.z), btVector3(hi.x, hi.y, hi.z));
}

bool Same(Vector3 x, Vector3 y) { return x.x == y.x && x.y == y.y && x.z == y.z; }

bool SameShape(const WorldShape& x, const WorldShape& y) {
  const Quaternion& q = x.rotation;
  const Quaternion& r = y.rotation;
  return x.kind == y.kind && x.radius == y.radius && Same(x.center, y.center) && Same(x.halfExtents, y.halfExtents) &&
         Same(x.a, y.a) && Same(x.b, y.b) && q.x == r.x && q.y == r.y && q.z == r.z && q.w == r.w;
}

// The box a collider's pairs are looked for in: its bounds `now`, where they were before the
// step's move, and room.
Bounds Swept(const Entry& e, const Bounds& now) {
  const Vector3 room(ContactTracker::kContactOffset, ContactTracker::kContactOffset, ContactTracker::kContactOffset);
  Vector3 lo = Vector3::Min(now.min(), now.min() - e.motion), hi = Vector3::Max(now.max(), now.max() - e.motion);
  if (e.dynamic && e.drift == std::numeric_limits<float>::infinity()) {
    // A body that turned: its start shape's own box (a pair test may look at it).
    const Bounds before = e.start.bounds();
    lo = Vector3::Min(lo, before.min());
    hi = Vector3::Max(hi, before.max());
  }
  Bounds swept;
  swept.SetMinMax(lo - room, hi + room);
  return swept;
}

float Drift(const WorldShape& now, const WorldShape& last, Vector3 motion) {
  const Quaternion& q = now.rotation;
  const Quaternion& r = last.rotation;
  if (now.kind != last.kind || now.radius != last.radius || !Same(now.halfExtents, last.halfExtents) || q.x != r.x ||
      q.y != r.y || q.z != r.z || q.w != r.w)
    return std::numeric_limits<float>::infinity();
  return std::max({(now.center - last.center - motion).magnitude(), (now.a - last.a - motion).magnitude(),
                   (now.b - last.b - motion).magnitude()});
}

// Where two touching shapes meet, and the normal from the second towards the first.
void ContactOf(const WorldShape& first, const WorldShape& second, Vector3& point, Vector3& normal) {
  const Vector3 onSecond = second.ClosestPoint(first.center);
  const Vector3 onFirst = first.ClosestPoint(onSecond);
  point = (onFirst + onSecond) * 0.5f;
  normal = (first.center - onSecond).normalized();
  if (normal.sqrMagnitude() == 0.0f) normal = (first.center - second.center).normalized();
  if (normal.sqrMagnitude() == 0.0f) normal = Vector3::up();
}

// How near a pair of this kind counts as touching.
float Tolerance(bool trigger, const Entry& a, const Entry& b) {
  return !trigger && (a.dynamic || b.dynamic) ? ContactTracker::kContactOffset : WorldShape::kSurfaceTolerance;
}

// The root of the transform's chain when no transform below the root on it (the transform
// itself included) changed since `stamp`; null otherwise.
const Transform* MovedRoot(const Transform& transform, std::uint64_t stamp) {
  const Transform* t = &transform;
  for (const Transform* up = t->parent(); up; up = up->parent()) {
    if (t->changeStamp() > stamp) return nullptr;
    t = up;
  }
  return t;
}

// Whether two colliders apart at the end of the step met during it. A pair not touching at the
// last step is swept; one that touched is not (leaving an overlap exits at once). Colliders
// put in place by code move first and the solver moves the dynamic bodies after: a pair of one
// of each is swept in that order, so a kinematic flier meets the dynamic body it shoves where
// the solver met it, although the shove has parted the two by the end of the step.
bool MetDuringStep(const Entry& a, const Entry& b, bool touched, float separation, float tolerance) {
  if (a.dynamic == b.dynamic) {
    if (touched) return false;
    // A pair further apart than its motion cannot touch during the step.
    const Vector3 relative = a.motion - b.motion;
    if (separation - relative.magnitude() > tolerance) return false;
    return WorldShape::SweptSeparation(a.shape, relative, b.shape, tolerance) <= tolerance;
  }
  const Entry& placed = a.dynamic ? b : a;
  const Entry& solved = a.dynamic ? a : b;
  if (touched) {
    // Where the solver found the two: the placed one moved, the body not yet.
    if (!placed.Moved() || separation - solved.Reach() > tolerance) return false;
    int axis = 0;
    return WorldShape::SeparationWithin(placed.shape, solved.start, tolerance, axis) <= tolerance;
  }
  if (separation - placed.Reach() - solved.Reach() > tolerance) return false;
  if (placed.Moved() &&
      WorldShape::SweptSeparation(placed.shape, placed.motion, solved.start, tolerance) <= tolerance)
    return true;
  return WorldShape::SweptSeparation(solved.shape, solved.motion, placed.shape, tolerance) <= tolerance;
}

}  // namespace

struct ContactTracker::Tracked {
  std::uint64_t id = 0;
  Entry entry;
  // What the pair rules read of it, as of the last step.
  int layer = 0;
  bool trigger = false;
  // The collider's placement stamp and shape revision its shape was taken at.
  std::uint64_t placement = 0;
  std::uint64_t revision = 0;
  // Its shape or what the pair rules read changed this step (or it is new): its pairs are
  // looked at again.
  bool changed = true;
  // What the pair rules read of it (or of the world) changed this step, or it is new.
  bool rulesChanged = true;
  // Its box in the tree was placed or moved this step.
  bool leafMoved = false;
  // The root it moved with this step when nothing below that root on its chain changed (nor
  // the root's scale, its shape settings or what the rules read), so its placement against
  // everything else under that root stayed; null otherwise.
  const Transform* movedWith = nullptr;
  // The scale of that root at the last step, when it was known then.
  Vector3 rootScale;
  bool rootScaleKnown = false;
  // Still this step and the last: the entry holds no motion.
  bool resting = false;
  std::uint64_t seen = 0;
  // Its box in the tree: its swept box and room to move.
  btDbvtNode* leaf = nullptr;
};

struct ContactTracker::State {
  // Every tracked collider's box. The pairs whose boxes meet are kept from step to step;
  // only a collider whose box moved looks for new ones.
  btDbvt tree;
  // The records, each found from its collider's slot.
  std::vector<std::unique_ptr<Tracked>> tracked;
  std::uint64_t step = 0;
  // The newest transform change and the count of re-parentings as of the end of the last step.
  std::uint64_t stamp = 0;
  std::uint64_t parentChanges = 0;
  // What the pair rules read of the world at the last step.
  PhysicsSettings::Matrix matrix{};
  std::uint64_t links = 0;
  // Kept from step to step so a step allocates little: the colliders whose boxes moved this
  // step, and the walk of the tree.
  std::vector<Tracked*> moved;
  std::vector<const btDbvtNode*> stack;

  // The collider's record, or null when it has none yet.
  Tracked* Find(const Collider& collider) const {
    const std::size_t slot = collider.contactSlot_;
    return slot < tracked.size() && tracked[slot]->entry.collider == &collider &&
                   tracked[slot]->id == collider.instanceId()
               ? tracked[slot].get()
               : nullptr;
  }

  void Remove(Tracked& t) {
    tree.remove(t.leaf);
    t.leaf = nullptr;
  }

  // Keeps the collider's box in the tree around its swept box, with room to move; a box that
  // moved is listed.
  void Place(Tracked& t) {
    btDbvtVolume roomy = Grown(t.entry.swept, kSlack + kMargin);
    if (!t.leaf) {
      t.leaf = tree.insert(roomy, &t);
    } else if (!t.leaf->volume.Contain(Grown(t.entry.swept, kSlack))) {
      tree.update(t.leaf, roomy);
    } else {
      return;
    }
    t.leafMoved = true;
    moved.push_back(&t);
  }

  // One pass of re-inserting a leaf, as Bullet's broadphase does, keeps the tree from growing
  // lopsided as colliders join and move (the boxes stay as they are).
  void Balance() { tree.optimizeIncremental(1); }

  // Calls `meet` with every other collider whose box meets this collider's box.
  template <class Meet>
  void Meeting(const Tracked& t, Meet&& meet) {
    const btDbvtVolume& box = t.leaf->volume;
    stack.clear();
    if (tree.m_root) stack.push_back(tree.m_root);
    while (!stack.empty()) {
      const btDbvtNode* node = stack.back();
      stack.pop_back();
      if (!Intersect(node->volume, box)) continue;
      if (node->isinternal()) {
        stack.push_back(node->childs[0]);
        stack.push_back(node->childs[1]);
      } else if (node != t.leaf) {
        meet(*static_cast<Tracked*>(node->data));
      }
    }
  }
};

ContactTracker::ContactTracker() : state_(std::make_unique<State>()) {}

ContactTracker::~ContactTracker() = default;

bool ContactTracker::Paired(const Tracked& first, const Tracked& second, const PhysicsSettings& settings,
                            const BulletScene& scene) {
  const Entry& a = first.entry;
  const Entry& b = second.entry;
  return (a.body || b.body) && a.body != b.body && !(a.body && b.body && scene.Linked(*a.body, *b.body)) &&
         settings.LayersCollide(first.layer, second.layer);
}

void ContactTracker::Evaluate(Pair& pair) {
  const Entry& a = pair.a->entry;
  const Entry& b = pair.b->entry;
  const bool known = pair.known;
  pair.known = true;
  const bool trigger = pair.a->trigger || pair.b->trigger;
  const float tolerance = Tolerance(trigger, a, b);
  const bool touched = known && pair.touching;
  // Separation changes no faster than the shapes move: a pair that touched well within the
  // tolerance and barely moved apart still touches, and one that was well apart and barely
  // came closer is still apart, with no test.
  const Vector3 relative = a.motion - b.motion;
  float separation;
  if (touched) {
    separation = pair.separation + relative.magnitude() + a.drift + b.drift;
    if (!(separation <= tolerance)) separation = WorldShape::SeparationWithin(a.shape, b.shape, tolerance, pair.axis);
  } else {
    // How much closer the two may have come at any moment of the step (a pair of a placed
    // collider and a dynamic body is swept one move after the other).
    const float closer = a.dynamic == b.dynamic ? relative.magnitude() + a.drift + b.drift : a.Reach() + b.Reach();
    const float least = known ? pair.separation - closer : -std::numeric_limits<float>::infinity();
    if (least > tolerance) {
      pair.separation = least;
      return;
    }
    separation = WorldShape::SeparationWithin(a.shape, b.shape, tolerance, pair.axis);
  }
  // Only a pair not yet touching is swept: a pass right through enters (and exits next
  // step), while leaving an overlap exits at once.
  const bool touching = separation <= tolerance || MetDuringStep(a, b, touched, separation, tolerance);
  pair.separation = separation;
  if (touching && touched && trigger != pair.trigger) {
    // The kind changed: it exits and enters again.
    Queue(pair, false);
    pair.trigger = trigger;
    Queue(pair, true);
  } else if (touching != touched) {
    pair.touching = touching;
    pair.trigger = trigger;
    Queue(pair, touching);
  }
}

void ContactTracker::Update(const std::vector<ColliderBody>& colliders, const PhysicsSettings& settings,
                            const BulletScene& scene) {
  State& s = *state_;
  ++s.step;
  // A change of the layer matrix or of the joints may change any pair.
  const bool rulesChanged = settings.matrix() != s.matrix || scene.linkRevision() != s.links;
  s.matrix = settings.matrix();
  s.links = scene.linkRevision();
  // A re-parenting may change how the colliders under a root lie against each other.
  const bool reparented = Transform::parentChanges() != s.parentChanges;

  for (const ColliderBody& live : colliders) {
    Collider& collider = *live.collider;
    Tracked* found = s.Find(collider);
    const bool made = !found;
    if (made) {
      collider.contactSlot_ = s.tracked.size();
      found = s.tracked.emplace_back(std::make_unique<Tracked>()).get();
    }
    Tracked& t = *found;
    Entry& e = t.entry;
    t.seen = s.step;
    t.leafMoved = false;
    const Collider::Placement& placed = collider.Placed();
    const WorldShape& shape = placed.shape;
    const std::uint64_t revision = collider.shapeRevision();
    // Placed at the same stamp from the same settings: the very shape it had.
    const bool sameShape =
        !made && ((placed.stamp == t.placement && revision == t.revision) || SameShape(shape, e.shape));
    const bool reshaped = revision != t.revision;
    t.placement = placed.stamp;
    t.revision = revision;
    const int layer = collider.gameObject().layer();
    const bool trigger = collider.isTrigger();
    const bool dynamic = live.body && !live.body->isKinematic();
    t.rulesChanged = made || rulesChanged || layer != t.layer || trigger != t.trigger || live.body != e.body ||
                     dynamic != e.dynamic;
    t.movedWith = nullptr;
    if (made) {
      t.id = collider.instanceId();
      e = Entry{&collider, shape, shape, Vector3::zero(), {}, live.body, std::numeric_limits<float>::infinity(),
                dynamic};
    } else if (sameShape && !t.rulesChanged) {
      t.changed = false;
      t.rootScaleKnown = false;
      if (!t.resting) {
        // Still since the last step: no motion to sweep any more.
        e.start = e.shape;
        e.motion = Vector3::zero();
        e.drift = 0.0f;
        t.resting = true;
        e.swept = Swept(e, placed.bounds);
        s.Place(t);
      }
      continue;
    } else {
      // A collider's last shape is kept from step to step (and dropped when physics lets it go).
      e.start = e.shape;
      e.shape = shape;
      e.motion = shape.center - e.start.center;
      e.drift = Drift(shape, e.start, e.motion);
      e.body = live.body;
      e.dynamic = dynamic;
      // Moved with its root alone: nothing below the root on its chain, its shape settings,
      // its rules or the root's scale changed since the last step.
      const Transform* root =
          reparented || reshaped || t.rulesChanged ? nullptr : MovedRoot(collider.transform(), s.stamp);
      if (root && t.rootScaleKnown && Same(root->localScale(), t.rootScale)) t.movedWith = root;
      t.rootScaleKnown = root != nullptr;
      if (root) t.rootScale = root->localScale();
    }
    t.layer = layer;
    t.trigger = trigger;
    t.changed = true;
    t.resting = false;
    e.swept = Swept(e, placed.bounds);
    s.Place(t);
  }
  if (s.tracked.size() != colliders.size()) {
    // Colliders physics let go of without telling: their pairs go without exits. From the last
    // slot down, so the record moved into a freed slot is always one seen this step.
    for (std::size_t slot = s.tracked.size(); slot-- > 0;)
      if (s.tracked[slot]->seen != s.step) Drop(slot);
  }
  s.Balance();

  // A box that moved may meet new ones.
  for (Tracked* t : s.moved)
    s.Meeting(*t, [this, t](Tracked& u) {
      const bool first = t->id < u.id;
      const Key key{first ? t->id : u.id, first ? u.id : t->id};
      if (pairIndex_.try_emplace(key, pairs_.size()).second)
        pairs_.push_back(Pair{key, first ? t : &u, first ? &u : t});
    });
  s.moved.clear();
  const std::size_t queued = queue_.size();
  for (std::size_t i = 0; i < pairs_.size();) {
    Pair& pair = pairs_[i];
    const Tracked& a = *pair.a;
    const Tracked& b = *pair.b;
    // Boxes that met still do while neither moved.
    if ((a.leafMoved || b.leafMoved) && !Intersect(a.leaf->volume, b.leaf->volume)) {
      // Parted.
      if (pair.touching) Queue(pair, false);
      RemovePair(i);
      continue;
    }
    if (a.changed || b.changed) {
      // Moved together: the two are placed as they were against each other, so a pair that
      // was apart is, and one that touched within the tolerance does.
      if (a.movedWith && a.movedWith == b.movedWith && pair.ruled &&
          (!pair.touching || pair.separation <= Tolerance(pair.trigger, a.entry, b.entry))) {
        ++i;
        continue;
      }
      if (!pair.ruled || a.rulesChanged || b.rulesChanged) {
        pair.paired = Paired(a, b, settings, scene);
        pair.ruled = true;
      }
      if (pair.paired && a.entry.swept.Intersects(b.entry.swept)) {
        Evaluate(pair);
      } else {
        // Its boxes of the step do not meet or the rules do not pair it: it does not touch,
        // and how far apart it is is not known any more.
        if (pair.touching) Queue(pair, false);
        pair.touching = false;
        pair.known = false;
      }
    } else if (pair.touching) {
      // Neither moved nor changed: a pair that touched within the tolerance still does (one
      // that only met during a sweep is tested again, and exits).
      if (!(pair.separation <= Tolerance(pair.trigger, a.entry, b.entry))) Evaluate(pair);
    }
    ++i;
  }
  s.stamp = Transform::lastChangeStamp();
  s.parentChanges = Transform::parentChanges();
  // Exits and enters in pair order; a pair that changed kind exits before it enters again.
  std::sort(queue_.begin() + static_cast<std::ptrdiff_t>(queued), queue_.end(), [](const Event& x, const Event& y) {
    return x.key < y.key || (x.key == y.key && !x.enter && y.enter);
  });
}

void ContactTracker::Queue(const Pair& pair, bool enter) {
  Collider* a = pair.a->entry.collider;
  Collider* b = pair.b->entry.collider;
  Event& e = queue_.emplace_back(
      Event{pair.key, {a, a->physicsGeneration()}, {b, b->physicsGeneration()}, pair.trigger, enter, {}, {}});
  if (enter) ContactOf(pair.a->entry.shape, pair.b->entry.shape, e.point, e.normal);
}

bool ContactTracker::Current(const Side& side) {
  const Collider* c = side.collider.get();
  return c && c->isActiveAndEnabled() && c->physicsGeneration() == side.generation;
}

void ContactTracker::Send(const Event& event, const Side& self, const Side& other, Vector3 normal) {
  if (!Current(self) || !Current(other)) return;
  std::vector<GameObject*> receivers{&self.collider->gameObject()};
  if (const Rigidbody* body = self.collider->attachedRigidbody(); body && &body->gameObject() != receivers[0])
    receivers.push_back(&body->gameObject());
  for (GameObject* object : receivers) {
    std::vector<Ref<Component>> components;
    for (const auto& c : object->components()) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
      // Each callback sees what the one before changed.
      if (!Current(self) || !Current(other)) return;
      Component* receiver = ref.get();
      if (!receiver || !receiver->isActiveAndEnabled()) continue;
      Collider& otherCollider = *other.collider;
      if (event.trigger) {
        if (event.enter) {
          Lifecycle::SendTriggerEnter(*receiver, otherCollider);
        } else {
          Lifecycle::SendTriggerExit(*receiver, otherCollider);
        }
        continue;
      }
      Collision collision;
      collision.collider = &otherCollider;
      collision.rigidbody = otherCollider.attachedRigidbody();
      collision.transform = collision.rigidbody ? &collision.rigidbody->transform() : &otherCollider.transform();
      collision.gameObject = &otherCollider.gameObject();
      if (event.enter) collision.contacts.push_back({event.point, normal, self.collider.get(), &otherCollider});
      if (event.enter) {
        Lifecycle::SendCollisionEnter(*receiver, collision);
      } else {
        Lifecycle::SendCollisionExit(*receiver, collision);
      }
    }
  }
}

void ContactTracker::Deliver() {
  const std::vector<Event> queue = std::exchange(queue_, {});
  for (const Event& event : queue) {
    Send(event, event.first, event.second, event.normal);
    Send(event, event.second, event.first, -event.normal);
  }
}

void ContactTracker::Forget(const Collider& collider) {
  // A collider without a record has no pairs.
  if (state_->Find(collider)) Drop(collider.contactSlot_);
}

void ContactTracker::RemovePair(std::size_t index) {
  pairIndex_.erase(pairs_[index].key);
  if (index + 1 != pairs_.size()) {
    pairs_[index] = pairs_.back();
    pairIndex_[pairs_[index].key] = index;
  }
  pairs_.pop_back();
}

void ContactTracker::Drop(std::size_t slot) {
  State& s = *state_;
  const Tracked* t = s.tracked[slot].get();
  for (std::size_t i = 0; i < pairs_.size();) {
    if (pairs_[i].a == t || pairs_[i].b == t) {
      RemovePair(i);
    } else {
      ++i;
    }
  }
  s.Remove(*s.tracked[slot]);
  s.tracked[slot] = std::move(s.tracked.back());
  s.tracked.pop_back();
  if (slot < s.tracked.size()) s.tracked[slot]->entry.collider->contactSlot_ = slot;
}

}  // namespace Engine
