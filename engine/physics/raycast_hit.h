#pragma once

#include "engine/math/vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

// Where a ray met a collider. `transform` is the body's when the collider has one, else the
// collider's own. The pointers are valid for the duration of the call that got the hit.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
};

}  // namespace Engine
