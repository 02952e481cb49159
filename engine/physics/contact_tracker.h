#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider_body.h"
#include "engine/physics/world_shape.h"

namespace Engine {

class BulletScene;
class Collider;
class PhysicsSettings;

// Which collider pairs touch, step after step, and the enter and exit events that follows.
// Touching is decided by exact shape tests over each collider's motion during the step, so
// a fast collider does not pass through a thin one unseen.
class ContactTracker {
 public:
  // Solid pairs with a dynamic body count as touching this close, so a body resting where
  // the solver left it does not flicker in and out of contact.
  static constexpr float kContactOffset = 0.01f;

  // Finds the touching pairs among the colliders and queues their enter and exit events.
  void Update(const std::vector<ColliderBody>& colliders, const PhysicsSettings& settings, const BulletScene& scene);
  // Sends the queued events, one at a time in pair order; stale ones are dropped.
  void Deliver();
  // Drops the collider's pairs without exits.
  void Forget(const Collider& collider);

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;  // instance ids, smaller first
  struct Side {
    Ref<Collider> collider;
    std::uint64_t generation = 0;
  };
  struct Pair {
    Side first;
    Side second;
    bool trigger = false;
    // At least the pair's separation when last seen (exact when it was last computed).
    float separation = 0.0f;
  };
  struct Event {
    Pair pair;
    bool enter = false;
    Vector3 point;
    Vector3 normal;  // from the second collider towards the first
  };

  static bool Current(const Side& side);
  static void Send(const Event& event, const Side& self, const Side& other, Vector3 normal);
  // The pair as it touched at the last step, or null.
  const Pair* Touching(const Key& key) const;

  // The touching pairs of the last step, in key order.
  std::vector<std::pair<Key, Pair>> touching_;
  std::vector<Event> queue_;
  std::unordered_map<std::uint64_t, WorldShape> lastShapes_;
};

}  // namespace Engine
