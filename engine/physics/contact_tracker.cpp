#include "engine/physics/contact_tracker.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <array>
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
constexpr float kMargin = 0.02f;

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
    return WorldShape::SweptSeparation(a.shape, relative, b.shape) <= tolerance;
  }
  const Entry& placed = a.dynamic ? b : a;
  const Entry& solved = a.dynamic ? a : b;
  if (touched) {
    // Where the solver found the two: the placed one moved, the body not yet.
    if (!placed.Moved() || separation - solved.Reach() > tolerance) return false;
    return WorldShape::Separation(placed.shape, solved.start) <= tolerance;
  }
  if (separation - placed.Reach() - solved.Reach() > tolerance) return false;
  if (placed.Moved() && WorldShape::SweptSeparation(placed.shape, placed.motion, solved.start) <= tolerance) return true;
  return WorldShape::SweptSeparation(solved.shape, solved.motion, placed.shape) <= tolerance;
}

}  // namespace

struct ContactTracker::Tracked {
  std::uint64_t id = 0;
  Entry entry;
  // What the pair rules read of it, as of the last step.
  int layer = 0;
  bool trigger = false;
  // Its shape or what the pair rules read changed this step (or it is new): its pairs are
  // looked at again.
  bool changed = true;
  // Still this step and the last: the entry holds no motion.
  bool resting = false;
  // Steps since it last changed, and its tree (0: the movers, 1: the still ones).
  int stillSteps = 0;
  int set = 0;
  std::uint64_t seen = 0;
  btDbvtNode* leaf = nullptr;
};

struct ContactTracker::State {
  // Colliders that changed lately and those still for a while, in two trees, so a step pairs
  // the movers with each other and with the still ones and never two still ones.
  std::array<btDbvt, 2> sets;
  // The records, each found from its collider's slot.
  std::vector<std::unique_ptr<Tracked>> tracked;
  std::uint64_t step = 0;
  // What the pair rules read of the world at the last step.
  std::array<std::uint32_t, PhysicsSettings::kLayerCount> matrix{};
  std::uint64_t links = 0;
  // Kept from step to step so a step allocates little.
  std::vector<std::pair<Tracked*, Tracked*>> candidates;
  std::vector<Touch> now;

  // Gathers the pairs of leaves with a changed side, smaller id first.
  struct Gather final : btDbvt::ICollide {
    explicit Gather(std::vector<std::pair<Tracked*, Tracked*>>& out) : out(out) {}
    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* x, const btDbvtNode* y) override {
      auto* t = static_cast<Tracked*>(x->data);
      auto* u = static_cast<Tracked*>(y->data);
      if (!t->changed && !u->changed) return;
      if (u->id < t->id) std::swap(t, u);
      out.emplace_back(t, u);
    }
    std::vector<std::pair<Tracked*, Tracked*>>& out;
  };

  // The collider's record, or null when it has none yet.
  Tracked* Find(const Collider& collider) const {
    const std::size_t slot = collider.contactSlot_;
    return slot < tracked.size() && tracked[slot]->entry.collider == &collider &&
                   tracked[slot]->id == collider.instanceId()
               ? tracked[slot].get()
               : nullptr;
  }

  void Remove(Tracked& t) {
    sets[static_cast<std::size_t>(t.set)].remove(t.leaf);
    t.leaf = nullptr;
  }

  // Keeps the collider's box in its tree around its swept box; a changed collider is among
  // the movers, one still for a few steps goes to the still ones.
  void Place(Tracked& t) {
    constexpr int kStillSteps = 4;
    t.stillSteps = t.changed ? 0 : t.stillSteps + 1;
    const int set = t.stillSteps >= kStillSteps ? 1 : 0;
    if (t.leaf && set != t.set) Remove(t);
    btDbvtVolume roomy = Grown(t.entry.swept, kSlack + (set == 0 ? kMargin : 0.0f));
    btDbvt& tree = sets[static_cast<std::size_t>(set)];
    if (!t.leaf) {
      t.set = set;
      t.leaf = tree.insert(roomy, &t);
    } else if (!t.leaf->volume.Contain(Grown(t.entry.swept, kSlack))) {
      tree.update(t.leaf, roomy);
    }
  }

  // One pass of re-inserting a leaf in each tree, as Bullet's broadphase does, keeps them
  // from growing lopsided as colliders join and move.
  void Balance() {
    for (btDbvt& tree : sets) tree.optimizeIncremental(1);
  }

  // The pairs of leaves with a changed side whose boxes meet.
  void GatherCandidates() {
    candidates.clear();
    Gather gather(candidates);
    sets[0].collideTTpersistentStack(sets[0].m_root, sets[0].m_root, gather);
    sets[0].collideTTpersistentStack(sets[0].m_root, sets[1].m_root, gather);
  }
};

ContactTracker::ContactTracker() : state_(std::make_unique<State>()) {}

ContactTracker::~ContactTracker() = default;

const ContactTracker::Touch* ContactTracker::Touching(const Key& key) const {
  const auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                                   [](const Touch& item, const Key& k) { return item.key < k; });
  return it != touching_.end() && it->key == key ? &*it : nullptr;
}

void ContactTracker::Evaluate(const Tracked& first, const Tracked& second, const Touch* touched,
                              const PhysicsSettings& settings, const BulletScene& scene,
                              std::vector<Touch>& now) const {
  const Entry* a = &first.entry;
  const Entry* b = &second.entry;
  if (!a->swept.Intersects(b->swept)) return;
  if (!a->body && !b->body) return;
  if (a->body == b->body) return;
  if (a->body && b->body && scene.Linked(*a->body, *b->body)) return;
  if (!settings.LayersCollide(first.layer, second.layer)) return;
  if (!touched) touched = Touching({first.id, second.id});
  const bool trigger = first.trigger || second.trigger;
  const bool dynamic = a->dynamic || b->dynamic;
  const float tolerance = !trigger && dynamic ? kContactOffset : WorldShape::kSurfaceTolerance;
  // Only a pair not yet touching is swept: a pass right through enters (and exits next
  // step), while leaving an overlap exits at once.
  const Vector3 relative = a->motion - b->motion;
  // Separation changes no faster than the shapes move: a pair that touched well within the
  // tolerance and barely moved apart still touches, with no test.
  float separation = touched ? touched->separation + relative.magnitude() + a->drift + b->drift
                             : std::numeric_limits<float>::infinity();
  if (!(separation <= tolerance)) {
    separation = WorldShape::Separation(a->shape, b->shape);
    if (separation > tolerance && !MetDuringStep(*a, *b, touched != nullptr, separation, tolerance)) return;
  }
  now.push_back({{first.id, second.id}, &first, &second, trigger, separation});
}

void ContactTracker::Update(const std::vector<ColliderBody>& colliders, const PhysicsSettings& settings,
                            const BulletScene& scene) {
  State& s = *state_;
  ++s.step;
  // A change of the layer matrix or of the joints may change any pair.
  std::array<std::uint32_t, PhysicsSettings::kLayerCount> matrix;
  for (int layer = 0; layer < PhysicsSettings::kLayerCount; ++layer)
    matrix[static_cast<std::size_t>(layer)] = settings.CollisionMask(layer);
  const bool rulesChanged = matrix != s.matrix || scene.linkRevision() != s.links;
  s.matrix = matrix;
  s.links = scene.linkRevision();

  for (const ColliderBody& live : colliders) {
    Collider& collider = *live.collider;
    Tracked* found = s.Find(collider);
    const bool made = !found;
    if (made) {
      collider.contactSlot_ = s.tracked.size();
      found = s.tracked.emplace_back(std::make_unique<Tracked>()).get();
    }
    Tracked& t = *found;
    t.seen = s.step;
    const WorldShape& shape = collider.worldShape();
    const int layer = collider.gameObject().layer();
    const bool trigger = collider.isTrigger();
    const bool dynamic = live.body && !live.body->isKinematic();
    Entry& e = t.entry;
    if (made) {
      t.id = collider.instanceId();
      e = Entry{&collider, shape, shape, Vector3::zero(), {}, live.body, std::numeric_limits<float>::infinity(),
                dynamic};
    } else if (SameShape(shape, e.shape) && layer == t.layer && trigger == t.trigger && live.body == e.body &&
               dynamic == e.dynamic) {
      t.changed = rulesChanged;
      if (!t.resting) {
        // Still since the last step: no motion to sweep any more.
        e.start = e.shape;
        e.motion = Vector3::zero();
        e.drift = 0.0f;
        t.resting = true;
        e.swept = Swept(e, collider.bounds());
      }
      if (t.set == 0 || t.changed) s.Place(t);
      continue;
    } else {
      // A collider's last shape is kept from step to step (and dropped when physics lets it go).
      e.start = e.shape;
      e.shape = shape;
      e.motion = shape.center - e.start.center;
      e.drift = Drift(shape, e.start, e.motion);
      e.body = live.body;
      e.dynamic = dynamic;
    }
    t.layer = layer;
    t.trigger = trigger;
    t.changed = true;
    t.resting = false;
    e.swept = Swept(e, collider.bounds());
    s.Place(t);
  }
  if (s.tracked.size() != colliders.size()) {
    // Colliders physics let go of without telling: their pairs go without exits. From the last
    // slot down, so the record moved into a freed slot is always one seen this step.
    for (std::size_t slot = s.tracked.size(); slot-- > 0;)
      if (s.tracked[slot]->seen != s.step) Drop(slot);
  }
  s.Balance();

  // The pairs with a changed side, then the touching pairs of two unchanged colliders.
  s.GatherCandidates();
  std::vector<Touch>& now = s.now;
  now.clear();
  for (const auto& [a, b] : s.candidates) Evaluate(*a, *b, nullptr, settings, scene, now);
  for (const Touch& was : touching_) {
    if (was.a->changed || was.b->changed) continue;
    // Neither moved nor changed: a pair that touched within the tolerance still does.
    const bool dynamic = was.a->entry.dynamic || was.b->entry.dynamic;
    const float tolerance = !was.trigger && dynamic ? kContactOffset : WorldShape::kSurfaceTolerance;
    if (was.separation <= tolerance) {
      now.push_back(was);
    } else {
      Evaluate(*was.a, *was.b, &was, settings, scene, now);
    }
  }
  std::sort(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
  QueueChanges(now);
  touching_.swap(now);
}

ContactTracker::Event ContactTracker::EventOf(const Touch& touch, bool enter) {
  Collider* a = touch.a->entry.collider;
  Collider* b = touch.b->entry.collider;
  Event e{{a, a->physicsGeneration()}, {b, b->physicsGeneration()}, touch.trigger, enter, {}, {}};
  if (enter) ContactOf(touch.a->entry.shape, touch.b->entry.shape, e.point, e.normal);
  return e;
}

void ContactTracker::QueueChanges(const std::vector<Touch>& now) {
  // Both lists in pair order: exits and enters come out in pair order, and a pair that
  // changed kind exits before it enters again.
  std::size_t was = 0, is = 0;
  while (was < touching_.size() || is < now.size()) {
    if (is == now.size() || (was < touching_.size() && touching_[was].key < now[is].key)) {
      queue_.push_back(EventOf(touching_[was++], false));
    } else if (was == touching_.size() || now[is].key < touching_[was].key) {
      queue_.push_back(EventOf(now[is++], true));
    } else {
      if (touching_[was].trigger != now[is].trigger) {
        queue_.push_back(EventOf(touching_[was], false));
        queue_.push_back(EventOf(now[is], true));
      }
      ++was;
      ++is;
    }
  }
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

void ContactTracker::Drop(std::size_t slot) {
  State& s = *state_;
  const Tracked* t = s.tracked[slot].get();
  std::erase_if(touching_, [t](const Touch& item) { return item.a == t || item.b == t; });
  s.Remove(*s.tracked[slot]);
  s.tracked[slot] = std::move(s.tracked.back());
  s.tracked.pop_back();
  if (slot < s.tracked.size()) s.tracked[slot]->entry.collider->contactSlot_ = slot;
}

}  // namespace Engine
