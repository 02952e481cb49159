/*
 * Defines the 3-D vector that positions, directions, scales and Euler angles share, with its
 * arithmetic inline and the longer operations declared for the source file. Operators work
 * component by component and return new values, while the compound ones change the vector in
 * place. Equality has a tolerance, so two vectors that compare equal may still differ in their
 * bits.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <iosfwd>

#include "engine/math/vector2.h"

namespace Engine {

// A 3-D vector in the left-handed world: x right, y up, z forward.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Explicit both ways, so that z is never dropped or made up without a cast in the code.
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
  constexpr explicit operator Vector2() const { return {x, y}; }

  // Comparing squared lengths saves the square root; the limit must then be squared too.
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // A vector of length 1e-5 or less has no direction: its normalised form is zero.
  Vector3 normalized() const;
  // A vector too short to have a direction becomes zero, not unit length.
  void Normalize() { *this = normalized(); }
  // Index 0 is x, 1 is y and any other value gives z, with no range check.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order matters, as swapping the arguments flips the sign: up cross forward is right,
  // forward cross up is left.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b);
  // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
  static float Angle(Vector3 from, Vector3 to);
  // Holds t to 0..1, whereas LerpUnclamped runs on past the ends: t = 1.5 from 0 to 10 gives 15.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  // Lands exactly on the target once it is within the limit, so repeated calls do not overshoot.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  // What is left of v after its part along the normal is taken out; a nearly zero normal leaves v
  // as it was.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  static Vector3 Reflect(Vector3 direction, Vector3 normal);
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Taken per component, so the result may be neither input: (1, 5, 0) and (2, 3, 0) give (1, 3,
  // 0).
  static Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
  static Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // Does not check for zero, so callers test the divisor first, as normalized does.
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  // Equal when closer than 1e-5, as positions compared after arithmetic are expected to be.
  bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
std::ostream& operator<<(std::ostream& os, Vector3 v);

}  // namespace Engine
