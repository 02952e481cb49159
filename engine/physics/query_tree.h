#pragma once

#include <memory>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vector3.h"

namespace Engine {

class Collider;

// The live colliders' world boxes in an AABB tree (Bullet's btDbvt), so that a query tests
// only the colliders near its ray or sphere. Each collider's box in the tree is its bounds
// grown by a margin and moves only when the bounds leave it; the tree answers with a
// superset of the colliders whose bounds the probe meets, which the exact tests then sort out.
class QueryTree {
 public:
  QueryTree();
  ~QueryTree();
  QueryTree(const QueryTree&) = delete;
  QueryTree& operator=(const QueryTree&) = delete;

  // Adds the collider, or moves its box to hold its current bounds.
  void Place(Collider& collider);
  void Remove(const Collider& collider);
  // Rebuilds the tree top-down once many colliders joined it since the last time: one by one
  // they make a lopsided tree that every query pays for.
  void Balance();
  // Appends the colliders whose boxes the ray (unit direction) meets within maxDistance.
  void Ray(Vector3 origin, Vector3 direction, float maxDistance, std::vector<Collider*>& out) const;
  // Appends the colliders whose boxes meet the box.
  void Overlap(const Bounds& box, std::vector<Collider*>& out) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace Engine
