#pragma once

#include <vector>

namespace Engine {

class CloneMap;
class Component;
class GameObject;
class Transform;
struct TypeInfo;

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
  // A component, its copy and its declared type, whose fields are copied once the tree stands.
  struct ComponentPair {
    const Component* from;
    Component* to;
    const TypeInfo* type;
  };
  static GameObject* CopyObjects(const GameObject& original, Transform* parent, bool isRoot, CloneMap& map,
                                 std::vector<ComponentPair>& pairs);
};

}  // namespace Engine
