#pragma once

#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/data/clone_map.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

class Transform;

// Copies of object trees, from a prefab or a live object. The copy's root keeps the original's
// own active flag and local transform, under `parent` (a root of the active scene when null),
// or takes the given world position and rotation. The copy is built inactive and switched on
// at the end, so its Awake and OnEnable calls run once, for the whole tree, in hierarchy order.
// A null or destroyed original gives null and an error line.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

namespace InstantiateDetail {
// Copies the tree and fills `map`; null for a missing original.
GameObject* CopyTree(const GameObject* original, Transform* parent, const Vector3* position,
                     const Quaternion* rotation, CloneMap& map);
template <class T>
T* CopyOfComponent(const T* original, Transform* parent, const Vector3* position, const Quaternion* rotation) {
  CloneMap map;
  const GameObject* object = original && original->alive() ? &original->gameObject() : nullptr;
  if (!CopyTree(object, parent, position, rotation, map)) return nullptr;
  return dynamic_cast<T*>(map.Find(original));
}
}  // namespace InstantiateDetail

// Copies the component's whole object tree and returns the copy's matching component.
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
  return InstantiateDetail::CopyOfComponent(original, parent, nullptr, nullptr);
}
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
  return InstantiateDetail::CopyOfComponent(original, parent, &position, &rotation);
}

}  // namespace Engine
