#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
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
  struct KeyHash {
    std::size_t operator()(const Key& key) const { return key.first * 0x9E3779B97F4A7C15ull ^ key.second; }
  };
  struct Side {
    Ref<Collider> collider;
    std::uint64_t generation = 0;
  };
  // A pair of colliders whose boxes in the tree meet: touching, or apart (kept so the next
  // steps can tell without a test that it is still apart).
  struct Pair {
    Key key;
    const Tracked* a;
    const Tracked* b;
    // What the pair rules say of the two, kept while neither side's rules changed.
    bool ruled = false;
    bool paired = false;
    bool touching = false;
    // The kind of the touch (a trigger pair), while touching.
    bool trigger = false;
    // Touching: at least the pair's separation when last seen; apart: at most it (exact when
    // it was last computed near the tolerance).
    float separation = 0.0f;
    // Whether `separation` holds (it was found and kept up to date every step since).
    bool known = false;
    // The axis that parted the two most when last tested (box pairs), tried first next time.
    int axis = 0;
  };
  struct Event {
    Key key;
    Side first;
    Side second;
    bool trigger = false;
    bool enter = false;
    Vector3 point;
    Vector3 normal;  // from the second collider towards the first
  };

  static bool Current(const Side& side);
  static void Send(const Event& event, const Side& self, const Side& other, Vector3 normal);
  // Whether the pair rules pair the two (their boxes of the step aside).
  static bool Paired(const Tracked& first, const Tracked& second, const PhysicsSettings& settings,
                     const BulletScene& scene);
  // Tests a pair a side's change may have changed, keeps what it found and queues its enter
  // or exit.
  void Evaluate(Pair& pair);
  // Queues the pair's enter (with its contact) or exit.
  void Queue(const Pair& pair, bool enter);
  // Drops the pair at this index (the last one takes its place).
  void RemovePair(std::size_t index);
  // Drops the pairs and the record in this slot.
  void Drop(std::size_t slot);

  // The pairs in one array, walked in place every step; the index finds a pair by its key
  // when boxes meet.
  std::vector<Pair> pairs_;
  std::unordered_map<Key, std::size_t, KeyHash> pairIndex_;
  std::vector<Event> queue_;
  std::unique_ptr<State> state_;
};

}  // namespace Engine
