/*
 * Builds, blends and measures rotations kept as unit quaternions, and reads them back as Euler
 * degrees. AngleAxis is the base for Euler and for half turns, while LookRotation goes through a
 * matrix of basis columns. Directions are normalised on entry, and one too short to have a
 * direction gives the identity. Blending expects unit inputs, and RotateTowards measures with
 * Angle before it blends.
 */
#include "engine/math/quaternion.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace Engine {
namespace {

// fmod keeps the sign of its input, so negative remainders gain a turn: -90 gives 270, 725 gives
// 5.
float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod can leave a value a hair below 360 that rounds up to it.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Rotation whose basis columns are right, up and forward (all unit and orthogonal).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times a component known to be large, so s stays well away from
  // zero. A half turn about y has diagonal (-1, 1, -1) and takes the m11 branch: s = 4, y = 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  // The rightmost factor turns a vector first; eulerAngles relies on this same order.
  return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  // Up cross forward is right in this left-handed world. It vanishes when `up` is zero or parallel
  // to f, which leaves the roll undefined.
  const Vector3 r = Vector3::Cross(up, f).normalized();
  if (r.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward(), f);
  return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  const float d = Vector3::Dot(a, b);
  // Here both the cross product and 1 + d nearly vanish, so the general formula has no axis to
  // work with.
  if (d < -0.999999f) {
    // Opposite directions: half a turn about any axis at right angles to them.
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    // Right is no help when a lies along it, but up is then at right angles to a.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // The parts are sin and 1 + cos of the angle, in the ratio of the half angle's sin and cos.
  // Right to up gives (0, 0, 1, 1), a quarter turn about z once normalised.
  return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  const float d = std::fabs(Dot(a, b));
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(std::fmin(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  // Negating b keeps its rotation but makes the blend take the shorter way round.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Close rotations blend linearly, as sin(theta) nears zero; this also keeps a dot product
  // rounded above 1 out of acos.
  if (d > 0.9995f) {
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
        .normalized();
  }
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Ends exactly on the target and avoids dividing by zero below.
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit turns away from the
  // target.
  return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::eulerAngles() const {
  const Quaternion q = normalized();
  // Rotation matrix entries used by the z-x-y decomposition.
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
  // Rounding can push the sine just past 1, where asin gives NaN.
  const float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  ex = std::asin(sinX);
  // Near the poles cos(x) is almost zero, and with it both arguments of each atan2. Euler(90, 30,
  // 10) reads back as about (90, 20, 0), the same rotation.
  if (std::fabs(sinX) < 0.99999f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: z folds into y.
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < Mathf::Epsilon) return identity();
  return {x / m, y / m, z / m, w / m};
}

}  // namespace Engine
