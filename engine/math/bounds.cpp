/*
 * Works on the box through its low and high corners, turning them back into centre and half-size
 * when it grows. Growing starts from the box as it stands, so even a zero-size box keeps its old
 * centre inside.
 */
#include "engine/math/bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  Encapsulate(other.min());
  Encapsulate(other.max());
}

bool Bounds::Contains(Vector3 p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }

bool Bounds::IntersectRay(Vector3 origin, Vector3 direction, float& distance) const {
  // Starting at 0 leaves out boxes behind the origin and gives distance 0 when the origin is
  // inside.
  float tMin = 0.0f;
  float tMax = std::numeric_limits<float>::max();
  const Vector3 lo = min(), hi = max();
  for (int axis = 0; axis < 3; ++axis) {
    // The ray runs along this pair of faces and can't cross them, so the origin must already lie
    // between them.
    if (std::fabs(direction[axis]) < 1e-12f) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - origin[axis]) / direction[axis];
    float t1 = (hi[axis] - origin[axis]) / direction[axis];
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    // The spans no longer overlap: inside in x from 2 to 4 but in y from 5 to 6 is a miss.
    if (tMin > tMax) return false;
  }
  distance = tMin;
  return true;
}

}  // namespace Engine
