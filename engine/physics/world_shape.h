#pragma once

#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

// A collider's shape placed in the world, with the exact tests queries and contacts use.
// Two kinds: an oriented box, and a "round" shape (the points within `radius` of the segment
// a..b), which is a sphere when a == b and a capsule otherwise.
struct WorldShape {
  enum class Kind { Box, Round };

  // How far inside a point must be to count as strictly inside, and how far a ray may leave
  // a surface before it counts as having left it.
  static constexpr float kSurfaceTolerance = 1e-5f;
  // A ray running in a box face's plane within this distance hits the box.
  static constexpr float kFaceTolerance = 1e-4f;

  Kind kind = Kind::Box;
  Vector3 center;  // box centre; for round shapes the midpoint of a..b
  Quaternion rotation;
  Vector3 halfExtents;
  Vector3 a;
  Vector3 b;
  float radius = 0.0f;

  static WorldShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
  static WorldShape Round(Vector3 a, Vector3 b, float radius);

  WorldShape Translated(Vector3 offset) const;
  Bounds bounds() const;
  // The point itself when it is inside or on the surface.
  Vector3 ClosestPoint(Vector3 point) const;
  bool StrictlyContains(Vector3 point) const;
  // Along a unit direction: true with the distance and outward normal of the first surface
  // point within maxDistance. A shape strictly containing the origin is never hit; a ray
  // starting on the surface hits at 0 unless it leaves at once.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance, Vector3& normal) const;

  // A measure of how far apart two shapes are: <= 0 when they touch or overlap, the gap
  // otherwise (exact for round pairs and box-round pairs, a lower bound for box pairs).
  // It is convex in the translation of either shape, which lets sweeps minimise it.
  static float Separation(const WorldShape& first, const WorldShape& second);
  // Separation(first, second) when that is at most `within`; otherwise a value above `within`
  // and at most the separation. For two boxes the axis `hint` (kept by the caller for the pair)
  // is tried first, and when it does not part them by more than `within` every axis is, and
  // `hint` becomes the one that parts them most.
  static float SeparationWithin(const WorldShape& first, const WorldShape& second, float within, int& hint);
  // The smallest separation while `first` moves by `motion` into its current place (it starts
  // at first - motion), as far as needed to tell whether it is at most `within`: the result is
  // at most `within` exactly when the smallest separation found by a full search is.
  static float SweptSeparation(const WorldShape& first, Vector3 motion, const WorldShape& second, float within);
};

}  // namespace Engine
