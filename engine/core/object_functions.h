#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace Engine {

// Marks the target destroyed at once (refs read null, no more updates, events or queries);
// OnDisable and OnDestroy run and the memory is freed at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys and frees at once; for tests and tools.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Keeps a root object, with its routines and listeners, across scene loads.
void DontDestroyOnLoad(GameObject* object);

// Components on active objects of every loaded scene, scenes in load order, each scene's
// roots in order, depth-first pre-order.
template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  for (const auto& scene : Runtime::Current().scenes())
    for (const auto& root : scene->roots())
      if (root->activeInHierarchy())
        for (T* t : root->template GetComponentsInChildren<T>(false)) out.push_back(t);
  return out;
}

template <class T>
T* FindObjectOfType() {
  for (const auto& scene : Runtime::Current().scenes())
    for (const auto& root : scene->roots())
      if (root->activeInHierarchy())
        if (T* t = root->template GetComponentInChildren<T>(false)) return t;
  return nullptr;
}

}  // namespace Engine
