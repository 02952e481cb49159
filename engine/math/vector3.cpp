/*
 * Implements the vector operations that need a tolerance, a clamp or a square root, along with
 * interpolation and printing. Inputs too short to divide by get a fixed result instead of
 * infinities or NaN.
 */
#include "engine/math/vector3.h"

#include <algorithm>
#include <ostream>

#include "engine/math/mathf.h"

namespace Engine {

Vector3 Vector3::normalized() const {
  const float m = magnitude();
  return m > 1e-5f ? *this / m : Vector3();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

float Vector3::Angle(Vector3 from, Vector3 to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can carry the cosine of parallel vectors past 1, outside acos's domain.
  const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  const Vector3 delta = target - current;
  const float distance = delta.magnitude();
  // The zero test matters when the limit is negative, as the division below would otherwise be by
  // zero.
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDistanceDelta;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sqr = onNormal.sqrMagnitude();
  if (sqr < Mathf::Epsilon) return zero();
  // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives
  // (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
  // Mirrors only if the normal has unit length: (1, -1, 0) off up gives (1, 1, 0).
  return direction - normal * (2.0f * Dot(direction, normal));
}

std::ostream& operator<<(std::ostream& os, Vector3 v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace Engine
