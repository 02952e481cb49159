#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class GameObject;
class LoadContext;
class Transform;

// Builds object trees from their file form: objects with name, active flag, tag, layer,
// transform, components with fields and children, and instances of other prefabs with
// overrides. References between the objects are resolved by the caller once the tree stands
// (LoadContext::ResolveReferences).
class ObjectBuilder {
 public:
  // Builds `node` under `parent` (a root of the active scene when null). The new root is left
  // with its own flag off so nothing wakes while it is built; `active` gets the flag the file
  // asks for. Null when the node is unusable (reported).
  static GameObject* Build(const nlohmann::json& node, Transform* parent, LoadContext& context,
                           const std::string& key, bool& active);
  // Builds each entry of the scene file's "roots" at the roots of the active scene and resolves
  // their references; each root is paired with its wanted flag, its own flag still off.
  static std::vector<std::pair<GameObject*, bool>> BuildSceneRoots(const nlohmann::json& scene, const std::string& path);
  // Builds entry `index` of the scene file's "roots" under `parent` (at the roots of the active
  // scene when null) as Build does; its references wait in `context` until the caller resolves
  // them once every root stands.
  static GameObject* BuildSceneRoot(const nlohmann::json& scene, std::size_t index, Transform* parent,
                                    LoadContext& context, bool& active);

 private:
  static void ReadObjectKey(const std::string& name, const nlohmann::json& value, GameObject& object,
                            bool isInstance, LoadContext& context, const std::string& key, bool& active);
  static void AddComponent(const nlohmann::json& entry, GameObject& object, LoadContext& context,
                           const std::string& key);
  static void ApplyOverride(const nlohmann::json& entry, GameObject& instance, LoadContext& context,
                            const std::string& key, bool& active);
};

}  // namespace Engine
