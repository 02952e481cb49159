#pragma once

#include "engine/math/vector3.h"

namespace Engine {

// A plane n·p + d = 0 with a unit normal; the positive side is where the normal points.
struct Plane {
  Vector3 normal = Vector3::up();
  float distance = 0.0f;

  Plane() = default;
  Plane(Vector3 inNormal, Vector3 inPoint)
      : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
  Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}

  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
  // Distance along the ray to the plane; false when the ray is parallel or points away.
  bool Raycast(Vector3 origin, Vector3 direction, float& enter) const {
    const float along = Vector3::Dot(direction, normal);
    if (std::fabs(along) < 1e-12f) {
      enter = 0.0f;
      return false;
    }
    enter = -GetDistanceToPoint(origin) / along;
    return enter > 0.0f;
  }
};

}  // namespace Engine
