#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vector3.h"

namespace Engine {

class Collider;
struct QueryLeaf;

// The live colliders' world boxes in an AABB tree (Bullet's btDbvt), so that a query tests
// only the colliders near its ray or sphere. A collider enters the tree with a tight box (its
// bounds grown by the query tolerances); once it moves out of it, the box is grown by a
// margin and moves only when the bounds leave it. The tree answers with a superset of the
// colliders whose bounds the probe meets, which the exact tests then sort out.
class QueryTree {
 public:
  QueryTree();
  ~QueryTree();
  QueryTree(const QueryTree&) = delete;
  QueryTree& operator=(const QueryTree&) = delete;

  // Adds the collider, or moves its box to hold its current bounds.
  void Place(Collider& collider);
  // Moves every collider's box to hold its current bounds.
  void PlaceAll();
  void Remove(const Collider& collider);
  // Rebuilds the tree top-down once many colliders joined it since the last time: one by one
  // they make a lopsided tree that every query pays for.
  void Balance();
  // Walks the ray (unit direction) through the tree, nearer boxes first, and calls
  // visit(collider, reach) for each collider whose box it enters within the reach, which
  // starts at maxDistance. The visit returns the reach left: a nearest-hit ray gives the
  // distance of its best hit, so boxes that start beyond it are never opened.
  template <class Visit>
  void Ray(Vector3 origin, Vector3 direction, float maxDistance, Visit&& visit) const {
    using Visitor = std::remove_reference_t<Visit>;
    WalkRay(origin, direction, maxDistance, &visit, [](void* context, Collider& collider, float reach) {
      return (*static_cast<Visitor*>(context))(collider, reach);
    });
  }
  // Appends the colliders whose boxes meet the box.
  void Overlap(const Bounds& box, std::vector<Collider*>& out) const;

 private:
  using VisitFunction = float (*)(void* context, Collider& collider, float reach);
  void Fit(QueryLeaf& leaf);
  void WalkRay(Vector3 origin, Vector3 direction, float maxDistance, void* context, VisitFunction visit) const;

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace Engine
