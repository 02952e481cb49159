#include "engine/physics/contact_tracker.h"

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
  Collider* collider;
  WorldShape shape;
  // The shape at the last step (the shape itself when new).
  WorldShape start;
  Vector3 motion;
  Bounds swept;
  Rigidbody* body;
  // How far the shape is from its last step's shape moved by `motion` (infinite when it turned,
  // changed size or is new): a pair's separation changes by at most both drifts and the
  // difference of the motions.
  float drift;
  // Moved by the solver during the step; every other collider is put in place before it.
  bool dynamic;

  bool Moved() const { return drift > 0.0f || motion.sqrMagnitude() > 0.0f; }
  // How far any point of the shape got from where it was at the last step, at most.
  float Reach() const { return motion.magnitude() + drift; }
};

float Drift(const WorldShape& now, const WorldShape& last, Vector3 motion) {
  const auto same = [](Vector3 x, Vector3 y) { return x.x == y.x && x.y == y.y && x.z == y.z; };
  const Quaternion& q = now.rotation;
  const Quaternion& r = last.rotation;
  if (now.kind != last.kind || now.radius != last.radius || !same(now.halfExtents, last.halfExtents) || q.x != r.x ||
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

const ContactTracker::Pair* ContactTracker::Touching(const Key& key) const {
  const auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                                   [](const auto& item, const Key& k) { return item.first < k; });
  return it != touching_.end() && it->first == key ? &it->second : nullptr;
}

void ContactTracker::Update(const std::vector<ColliderBody>& colliders, const PhysicsSettings& settings,
                            const BulletScene& scene) {
  std::vector<Entry> entries;
  entries.reserve(colliders.size());
  for (const ColliderBody& live : colliders) {
    const WorldShape& shape = live.collider->worldShape();
    Entry e{live.collider, shape, shape, Vector3::zero(), {}, live.body, std::numeric_limits<float>::infinity(),
            live.body && !live.body->isKinematic()};
    // A collider's last shape is kept from step to step (and dropped when physics lets it go).
    const auto [last, made] = lastShapes_.try_emplace(live.collider->instanceId(), e.shape);
    if (!made) {
      e.start = last->second;
      e.motion = e.shape.center - last->second.center;
      e.drift = Drift(e.shape, last->second, e.motion);
      last->second = e.shape;
    }
    // The bounds kept with the shape, with where they were before the step's move, and room.
    const Bounds now = live.collider->bounds();
    const Vector3 room(kContactOffset, kContactOffset, kContactOffset);
    Vector3 lo = Vector3::Min(now.min(), now.min() - e.motion), hi = Vector3::Max(now.max(), now.max() - e.motion);
    if (e.dynamic && e.drift == std::numeric_limits<float>::infinity()) {
      // A body that turned: its start shape's own box (a pair test may look at it).
      const Bounds before = e.start.bounds();
      lo = Vector3::Min(lo, before.min());
      hi = Vector3::Max(hi, before.max());
    }
    e.swept.SetMinMax(lo - room, hi + room);
    entries.push_back(e);
  }

  // Sweep and prune along x.
  std::vector<const Entry*> order;
  order.reserve(entries.size());
  for (const Entry& e : entries) order.push_back(&e);
  std::stable_sort(order.begin(), order.end(),
                   [](const Entry* a, const Entry* b) { return a->swept.min().x < b->swept.min().x; });

  struct Found {
    Key key;
    Pair pair;
    const Entry* a;
    const Entry* b;
  };
  std::vector<Found> now;
  now.reserve(touching_.size() + 16);
  for (std::size_t i = 0; i < order.size(); ++i) {
    for (std::size_t j = i + 1; j < order.size() && order[j]->swept.min().x <= order[i]->swept.max().x; ++j) {
      const Entry* a = order[i];
      const Entry* b = order[j];
      if (!a->swept.Intersects(b->swept)) continue;
      if (a->collider->instanceId() > b->collider->instanceId()) std::swap(a, b);
      if (!a->body && !b->body) continue;
      if (a->body == b->body) continue;
      if (a->body && b->body && scene.Linked(*a->body, *b->body)) continue;
      if (!settings.LayersCollide(a->collider->gameObject().layer(), b->collider->gameObject().layer())) continue;
      const bool trigger = a->collider->isTrigger() || b->collider->isTrigger();
      const bool dynamic = (a->body && !a->body->isKinematic()) || (b->body && !b->body->isKinematic());
      const float tolerance = !trigger && dynamic ? kContactOffset : WorldShape::kSurfaceTolerance;
      const Key key{a->collider->instanceId(), b->collider->instanceId()};
      // Only a pair not yet touching is swept: a pass right through enters (and exits next
      // step), while leaving an overlap exits at once.
      const Pair* touched = Touching(key);
      const Vector3 relative = a->motion - b->motion;
      // Separation changes no faster than the shapes move: a pair that touched well within the
      // tolerance and barely moved apart still touches, with no test.
      float separation = touched ? touched->separation + relative.magnitude() + a->drift + b->drift
                                 : std::numeric_limits<float>::infinity();
      if (!(separation <= tolerance)) {
        separation = WorldShape::Separation(a->shape, b->shape);
        if (separation > tolerance && !MetDuringStep(*a, *b, touched != nullptr, separation, tolerance)) continue;
      }
      Pair pair{{a->collider, a->collider->physicsGeneration()},
                {b->collider, b->collider->physicsGeneration()},
                trigger,
                separation};
      now.push_back({key, pair, a, b});
    }
  }
  std::sort(now.begin(), now.end(), [](const Found& x, const Found& y) { return x.key < y.key; });

  // Both lists in pair order: exits and enters come out in pair order, and a pair that
  // changed kind exits before it enters again.
  const auto enter = [this](const Found& found) {
    Event e{found.pair, true, {}, {}};
    ContactOf(found.a->shape, found.b->shape, e.point, e.normal);
    queue_.push_back(e);
  };
  std::size_t was = 0, is = 0;
  while (was < touching_.size() || is < now.size()) {
    if (is == now.size() || (was < touching_.size() && touching_[was].first < now[is].key)) {
      queue_.push_back(Event{touching_[was++].second, false, {}, {}});
    } else if (was == touching_.size() || now[is].key < touching_[was].first) {
      enter(now[is++]);
    } else {
      if (touching_[was].second.trigger != now[is].pair.trigger) {
        queue_.push_back(Event{touching_[was].second, false, {}, {}});
        enter(now[is]);
      }
      ++was;
      ++is;
    }
  }

  touching_.clear();
  for (const Found& found : now) touching_.emplace_back(found.key, found.pair);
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
      if (event.pair.trigger) {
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
    Send(event, event.pair.first, event.pair.second, event.normal);
    Send(event, event.pair.second, event.pair.first, -event.normal);
  }
}

void ContactTracker::Forget(const Collider& collider) {
  const std::uint64_t id = collider.instanceId();
  std::erase_if(touching_, [id](const auto& item) { return item.first.first == id || item.first.second == id; });
  lastShapes_.erase(id);
}

}  // namespace Engine
