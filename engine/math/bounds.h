#pragma once

#include "engine/math/vector3.h"

namespace Engine {

// An axis-aligned box given by its centre and half-size.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 lo, Vector3 hi) {
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
  }
  // Grows the box to hold the point.
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  // Closed: a point on a face is inside.
  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
  // The nearest point of the box; the point itself when it lies inside.
  Vector3 ClosestPoint(Vector3 point) const;
  float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }
  // Distance along a unit direction to the box's surface; false when the ray misses it.
  bool IntersectRay(Vector3 origin, Vector3 direction, float& distance) const;
};

}  // namespace Engine
