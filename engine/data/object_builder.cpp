/*
 * Turns JSON nodes into game objects, depth first. Build makes the object, either new or cloned
 * from a prefab, and passes the node's keys one by one to ReadObjectKey, which calls Build again
 * for children and hands components and overrides to their own methods. Errors go to the shared
 * LoadContext under a slash-separated key, and the rest of the tree is still read. Ids and
 * references collect in that context as well, so they can be resolved only after the last root is
 * built.
 */
#include "engine/data/object_builder.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/asset_database.h"
#include "engine/data/child_key.h"
#include "engine/data/clone_map.h"
#include "engine/data/field_reader.h"
#include "engine/data/json_number.h"
#include "engine/data/load_context.h"
#include "engine/data/object_cloner.h"
#include "engine/data/type_registry.h"

namespace Engine {
namespace {

// `name` is the value of the key `key`/`child`.
const TypeInfo* ComponentType(const nlohmann::json& name, LoadContext& context, const std::string& key,
                              const char* child) {
  // A null result has already been reported, so callers only need to stop.
  if (!name.is_string()) {
    context.Error(key + "/" + child, "expected the name of a component type");
    return nullptr;
  }
  const TypeInfo* type = TypeRegistry::Instance().Find(name.get_ref<const std::string&>());
  if (!type || !type->isComponent()) {
    context.Error(key + "/" + child, "unknown component type '" + name.get<std::string>() + "'");
    return nullptr;
  }
  return type;
}

void ReadFieldsOf(const nlohmann::json& fields, Component& component, const TypeInfo& type, LoadContext& context,
                  const std::string& key) {
  FieldReader::ReadFields(fields, type, type.fromComponent(component), context, key);
}

}  // namespace

GameObject* ObjectBuilder::Build(const nlohmann::json& node, Transform* parent, LoadContext& context,
                                 const std::string& key, bool& active) {
  if (!node.is_object()) {
    context.Error(key, "expected an object");
    return nullptr;
  }
  // DeferReference refuses references until this is set, so it has to happen before any field is
  // read.
  context.SetHasObjects();
  GameObject* object = nullptr;
  const auto prefab = node.find("prefab");
  const bool isInstance = prefab != node.end();
  if (isInstance) {
    // A value that is not a string ends in the same report as a failed load or an asset of another
    // kind.
    const Asset* asset = prefab->is_string() ? AssetDatabase::Current().Load(prefab->get<std::string>()) : nullptr;
    if (!asset || asset->kind != Asset::Kind::Prefab) {
      context.Error(key + "/prefab", "no prefab at " + prefab->dump());
      return nullptr;
    }
    // The map lives for this one clone, so each instance gets its own pairing of prefab objects
    // with copies.
    CloneMap map;
    object = ObjectCloner::Clone(*asset->prefab, parent, map);
    // The clone's root is left off, so the prefab's own flag travels in `active`; the keys read
    // below may still replace it.
    active = asset->prefab->activeSelf();
  } else {
    object = GameObject::Create("GameObject", parent);
    object->SetActive(false);
    active = true;
    const auto components = node.find("components");
    const auto children = node.find("children");
    // The extra 1 is the Transform, which counts among the object's components: three listed
    // components reserve four places.
    object->Reserve(1 + (components != node.end() && components->is_array() ? components->size() : 0),
                    children != node.end() && children->is_array() ? children->size() : 0);
  }
  ChildKey at(key);
  // nlohmann::json keeps object keys sorted, so they arrive in alphabetical order whatever the
  // file's order. "active" therefore comes before "overrides", and an override that sets the
  // root's flag wins over the node's own "active".
  for (const auto& [name, value] : node.items())
    if (name != "prefab") ReadObjectKey(name, value, *object, isInstance, context, at.At(name), active);
  return object;
}

std::vector<std::pair<GameObject*, bool>> ObjectBuilder::BuildSceneRoots(const nlohmann::json& scene,
                                                                          const std::string& path) {
  LoadContext context(path);
  std::vector<std::pair<GameObject*, bool>> built;
  // Requires a "roots" key: operator[] on a const json has no defined result for a missing one.
  for (std::size_t i = 0; i < scene["roots"].size(); ++i) {
    bool active = true;
    // An unusable root is left out, so positions in the result need not match the indexes in
    // "roots".
    if (GameObject* root = BuildSceneRoot(scene, i, nullptr, context, active)) built.emplace_back(root, active);
  }
  // Waits until the loop is done, so that a reference in the first root can name an id in the
  // last.
  context.ResolveReferences();
  return built;
}

GameObject* ObjectBuilder::BuildSceneRoot(const nlohmann::json& scene, std::size_t index, Transform* parent,
                                          LoadContext& context, bool& active) {
  active = true;
  return Build(scene["roots"][index], parent, context, "roots/" + std::to_string(index), active);
}

void ObjectBuilder::ReadObjectKey(const std::string& name, const nlohmann::json& value, GameObject& object,
                                  bool isInstance, LoadContext& context, const std::string& key, bool& active) {
  const auto wrongKind = [&](const char* expected) { context.Error(key, std::string("expected ") + expected); };
  if (name == "id") {
    if (!value.is_string()) return wrongKind("a string");
    context.AddId(value.get<std::string>(), object, key);
  } else if (name == "name") {
    if (!value.is_string()) return wrongKind("a string");
    object.SetName(value.get<std::string>());
  } else if (name == "active") {
    if (!value.is_boolean()) return wrongKind("true or false");
    // Only noted here; the caller of Build sets the flag once the whole node has been read.
    active = value.get<bool>();
  } else if (name == "tag") {
    if (!value.is_string()) return wrongKind("a string");
    object.SetTag(value.get<std::string>());
  } else if (name == "layer") {
    int layer = 0;
    // 0 and 31 pass; 32, -1 and 3.0 do not, the last because JSON reads it as a real number.
    if (!JsonNumber::ReadWhole(value, layer, 0, 31).empty()) return wrongKind("a layer number in 0..31");
    object.SetLayer(layer);
  } else if (name == "transform") {
    // Looked up once and then kept, so Transform must be registered before the first "transform"
    // key is read.
    static const TypeInfo& type = *TypeRegistry::Instance().Find(typeid(Transform));
    ReadFieldsOf(value, object.transform(), type, context, key);
  } else if (name == "components") {
    if (!value.is_array()) return wrongKind("an array of components");
    ChildKey at(key);
    for (std::size_t i = 0; i < value.size(); ++i) AddComponent(value[i], object, context, at.At(i));
  } else if (name == "children") {
    if (!value.is_array()) return wrongKind("an array of objects");
    ChildKey at(key);
    for (std::size_t i = 0; i < value.size(); ++i) {
      bool childActive = true;
      // The child's flag can be set at once, because the object above it is still off and keeps it
      // from waking.
      if (GameObject* child = Build(value[i], &object.transform(), context, at.At(i), childActive))
        child->SetActive(childActive);
    }
  } else if (name == "overrides" && isInstance) {
    // Reached only for prefab instances; on a plain object "overrides" is reported as an unknown
    // key.
    if (!value.is_array()) return wrongKind("an array of overrides");
    ChildKey at(key);
    for (std::size_t i = 0; i < value.size(); ++i) ApplyOverride(value[i], object, context, at.At(i), active);
  } else {
    context.Error(key, "unknown key of an object");
  }
}

void ObjectBuilder::AddComponent(const nlohmann::json& entry, GameObject& object, LoadContext& context,
                                 const std::string& key) {
  // One walk of the entry's keys finds both of its own.
  const nlohmann::json* typeName = nullptr;
  const nlohmann::json* fields = nullptr;
  if (entry.is_object())
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      if (it.key() == "type") typeName = &it.value();
      else if (it.key() == "fields") fields = &it.value();
    }
  // Also covers an entry that is not an object, since the walk above was then skipped.
  if (!typeName) {
    context.Error(key, "expected {\"type\": ..., \"fields\": {...}}");
    return;
  }
  // The size shows whether there is a key beyond the known ones, so the second walk is made only
  // when there is something to report. With "type" and "fields" the size is 2, and 2 > 2 is false;
  // one more key gives 3 > 2.
  if (entry.size() > (fields ? 2u : 1u))
    for (const auto& [name, value] : entry.items())
      if (name != "type" && name != "fields") context.Error(key + "/" + name, "unknown key of a component");
  const TypeInfo* type = ComponentType(*typeName, context, key, "type");
  if (!type) return;
  if (!type->addTo) {
    context.Error(key + "/type", "a " + type->name + " cannot be added");
    return;
  }
  // The component is added before its fields are read, and it stays on the object even if a field
  // is then reported.
  Component* component = type->addTo(object);
  if (fields) ReadFieldsOf(*fields, *component, *type, context, ChildKey(key).At("fields"));
}

void ObjectBuilder::ApplyOverride(const nlohmann::json& entry, GameObject& instance, LoadContext& context,
                                  const std::string& key, bool& active) {
  if (!entry.is_object()) {
    context.Error(key, "expected an override object");
    return;
  }
  GameObject* target = &instance;
  if (const auto path = entry.find("path"); path != entry.end()) {
    Transform* found = path->is_string() ? instance.transform().Find(path->get<std::string>()) : nullptr;
    if (!found) {
      context.Error(key + "/path", "the instance has no child " + path->dump());
      return;
    }
    target = &found->gameObject();
  }
  for (const auto& [name, value] : entry.items()) {
    const std::string at = key + "/" + name;
    if (name == "path") continue;
    if (name == "active") {
      if (!value.is_boolean()) {
        context.Error(at, "expected true or false");
      } else if (target == &instance) {
        // The root's flag must stay off until the tree is finished, so the wish goes out through
        // `active`; a child, sheltered by that root, is switched directly.
        active = value.get<bool>();
      } else {
        target->SetActive(value.get<bool>());
      }
    } else if (name == "fields") {
      const auto typeName = entry.find("component");
      const TypeInfo* type = typeName == entry.end() ? nullptr : ComponentType(*typeName, context, key, "component");
      if (typeName == entry.end()) context.Error(at, "fields need a \"component\"");
      // Either "component" is missing or it names no component type; both are reported by now, and
      // the entry's other keys are still read.
      if (!type) continue;
      Component* component = nullptr;
      // The first match is kept, so of two components of one type an override reaches the first.
      for (const auto& c : target->components())
        if (!component && type->isInstance(*c)) component = c.get();
      if (!component) {
        context.Error(key + "/component", "'" + target->name() + "' has no " + type->name);
        continue;
      }
      ReadFieldsOf(value, *component, *type, context, at);
    } else if (name != "component") {
      context.Error(at, "unknown key of an override");
    }
  }
}

}  // namespace Engine
