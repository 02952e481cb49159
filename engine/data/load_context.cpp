/*
 * Gathers the ids and references of one file while its tree is built, then joins the two.
 * References are checked for shape and queued, since they may name an object that is read later.
 * The final pass looks up the id, then the child path, then the component type, and hands what it
 * finds to the reference's callback. A failure is logged and counted under its key, and the pass
 * goes on with the next reference.
 */
#include "engine/data/load_context.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/type_registry.h"
#include "engine/diagnostics/debug.h"

namespace Engine {

void LoadContext::Error(const std::string& key, const std::string& message) {
  ++errors_;
  Debug::LogError(path_ + ": " + key + ": " + message);
}

void LoadContext::AddId(const std::string& id, GameObject& object, const std::string& key) {
  // emplace leaves an existing entry alone, so after a repeated id the references still resolve to
  // the first object.
  if (!ids_.emplace(id, &object).second) Error(key, "the id '" + id + "' is used twice");
}

void LoadContext::DeferReference(const nlohmann::json& spec, std::string key, std::string expected, Assign assign) {
  if (!hasObjects_) {
    Error(key, "this file holds no objects to refer to");
    return;
  }
  Pending pending{"", "", "", std::move(key), std::move(expected), std::move(assign)};
  for (const auto& [name, value] : spec.items()) {
    std::string* slot = name == "ref" ? &pending.id : name == "path" ? &pending.path
                        : name == "component"        ? &pending.component
                                                     : nullptr;
    if (!slot) {
      Error(pending.key + "/" + name, "unknown key of a reference");
      return;
    }
    if (!value.is_string()) {
      Error(pending.key + "/" + name, "expected a string");
      return;
    }
    *slot = value.get<std::string>();
  }
  // An absent "ref" and an empty one look the same here; both are refused.
  if (pending.id.empty()) {
    Error(pending.key, "a reference needs \"ref\"");
    return;
  }
  pending_.push_back(std::move(pending));
}

Object* LoadContext::Resolve(const Pending& pending) {
  const auto it = ids_.find(pending.id);
  if (it == ids_.end()) {
    Error(pending.key, "no object has the id '" + pending.id + "'");
    return nullptr;
  }
  GameObject* object = it->second;
  if (!pending.path.empty()) {
    Transform* found = object->transform().Find(pending.path);
    if (!found) {
      Error(pending.key, "'" + pending.id + "' has no child '" + pending.path + "'");
      return nullptr;
    }
    object = &found->gameObject();
  }
  if (pending.component.empty()) return object;
  const TypeInfo* type = TypeRegistry::Instance().Find(pending.component);
  if (!type || !type->isComponent()) {
    Error(pending.key, "unknown component type '" + pending.component + "'");
    return nullptr;
  }
  // With several matching components the first in component order is taken.
  for (const auto& component : object->components())
    if (type->isInstance(*component)) return component.get();
  Error(pending.key, "'" + object->name() + "' has no " + pending.component);
  return nullptr;
}

void LoadContext::ResolveReferences() {
  // Moving the list out first leaves pending_ empty, so no reference is resolved twice.
  for (const Pending& pending : std::exchange(pending_, {}))
    if (Object* target = Resolve(pending); target && !pending.assign(*target))
      Error(pending.key, "the reference does not point at a " + pending.expected);
}

}  // namespace Engine
