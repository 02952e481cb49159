/*
 * Copies an object tree through `ObjectCloner`, then places its root and sets its active flag.
 * Both `Instantiate` overloads go through `CopyTree`; null pointers for position and rotation keep
 * the transform as cloned.
 */
#include "engine/data/instantiate.h"

#include "engine/core/transform.h"
#include "engine/data/object_cloner.h"
#include "engine/diagnostics/debug.h"

namespace Engine {

GameObject* InstantiateDetail::CopyTree(const GameObject* original, Transform* parent, const Vector3* position,
                                        const Quaternion* rotation, CloneMap& map) {
  if (!original || !original->alive()) {
    Debug::LogError("Instantiate: the original is null or destroyed");
    return nullptr;
  }
  GameObject* copy = ObjectCloner::Clone(*original, parent, map);
  // The root is placed before `SetActive`, so whatever runs when the copy is switched on already
  // sees its final position and rotation.
  if (position) copy->transform().SetPosition(*position);
  if (rotation) copy->transform().SetRotation(*rotation);
  copy->SetActive(original->activeSelf());
  return copy;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  CloneMap map;
  return InstantiateDetail::CopyTree(original, parent, nullptr, nullptr, map);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
  CloneMap map;
  return InstantiateDetail::CopyTree(original, parent, &position, &rotation, map);
}

}  // namespace Engine
