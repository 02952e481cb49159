#pragma once

#include <utility>
#include <vector>

namespace Engine {

class CloneMap;
class Component;
class GameObject;
class Transform;

// Copies an object tree: objects with their name, tag, layer and own flags, components of
// declared types with their declared fields. References into the copied tree are moved to the
// copies; references outside it and to assets are kept.
class ObjectCloner {
 public:
  // Copies `original` under `parent` (a root of the active scene when null). The copy's root has
  // its own flag off, so nothing in it wakes yet; every other object mirrors its original.
  // `map` receives each original object and component with its copy.
  static GameObject* Clone(const GameObject& original, Transform* parent, CloneMap& map);

 private:
  using ComponentPairs = std::vector<std::pair<const Component*, Component*>>;
  static GameObject* CopyObjects(const GameObject& original, Transform* parent, bool isRoot, CloneMap& map,
                                 ComponentPairs& pairs);
};

}  // namespace Engine
