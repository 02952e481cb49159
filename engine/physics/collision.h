#pragma once

#include <vector>

#include "engine/math/vector3.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, in world space; the normal points from the other
// collider towards this one.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a contact callback is told about the other side: its collider, its body (or null) and
// the body's transform (the collider's own without a body), and where they touch. Exits carry
// no contact points. The pointers are valid for the duration of the callback.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
  GameObject* gameObject = nullptr;
  std::vector<ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace Engine
