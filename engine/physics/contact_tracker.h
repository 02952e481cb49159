#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider_body.h"

namespace Engine {

class BulletScene;
class Collider;
class PhysicsSettings;

// Which collider pairs touch, step after step, and the enter and exit events that follows.
// Touching is decided by exact shape tests over each collider's motion during the step, so
// a fast collider does not pass through a thin one unseen. Only the pairs with a side that
// moved or changed are looked at again; the others keep what they were.
class ContactTracker {
 public:
  // Solid pairs with a dynamic body count as touching this close, so a body resting where
  // the solver left it does not flicker in and out of contact.
  static constexpr float kContactOffset = 0.01f;

  ContactTracker();
  ~ContactTracker();
  ContactTracker(const ContactTracker&) = delete;
  ContactTracker& operator=(const ContactTracker&) = delete;

  // Finds the touching pairs among the colliders and queues their enter and exit events.
  void Update(const std::vector<ColliderBody>& colliders, const PhysicsSettings& settings, const BulletScene& scene);
  // Sends the queued events, one at a time in pair order; stale ones are dropped.
  void Deliver();
  // Drops the collider's pairs without exits.
  void Forget(const Collider& collider);

 private:
  struct State;
  struct Tracked;
  using Key = std::pair<std::uint64_t, std::uint64_t>;  // instance ids, smaller first
  struct Side {
    Ref<Collider> collider;
    std::uint64_t generation = 0;
  };
  // A touching pair: the two colliders as tracked.
  struct Touch {
    Key key;
    const Tracked* a;
    const Tracked* b;
    bool trigger;
    // At least the pair's separation when last seen (exact when it was last computed).
    float separation;
  };
  struct Event {
    Side first;
    Side second;
    bool trigger = false;
    bool enter = false;
    Vector3 point;
    Vector3 normal;  // from the second collider towards the first
  };

  static bool Current(const Side& side);
  static void Send(const Event& event, const Side& self, const Side& other, Vector3 normal);
  // The pair as it touched at the last step, or null.
  const Touch* Touching(const Key& key) const;
  // Tests a pair the tracked colliders' changes may have changed; adds it to `now` when it touches.
  void Evaluate(const Tracked& first, const Tracked& second, const Touch* touched, const PhysicsSettings& settings,
                const BulletScene& scene, std::vector<Touch>& now) const;
  // The pair's enter (with its contact) or exit.
  static Event EventOf(const Touch& touch, bool enter);
  // Drops the pairs and the record in this slot.
  void Drop(std::size_t slot);
  // Enters and exits from the last step's touching pairs to `now` (both in key order).
  void QueueChanges(const std::vector<Touch>& now);

  // The touching pairs of the last step, in key order.
  std::vector<Touch> touching_;
  std::vector<Event> queue_;
  std::unique_ptr<State> state_;
};

}  // namespace Engine
