/*
 * Copies an object tree in two passes. CopyObjects creates objects and components depth first,
 * records each original with its copy in the CloneMap and queues the component pairs. Clone then
 * copies the fields pair by pair, using the map. The passes cannot be merged, because a field may
 * refer to an object that is copied later.
 */
#include "engine/data/object_cloner.h"

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/transform.h"
#include "engine/data/clone_map.h"
#include "engine/data/type_registry.h"
#include "engine/diagnostics/debug.h"

namespace Engine {

GameObject* ObjectCloner::Clone(const GameObject& original, Transform* parent, CloneMap& map) {
  std::vector<ComponentPair> pairs;
  GameObject* copy = CopyObjects(original, parent, true, map, pairs);
  // Every copy exists now, so references inside the tree find theirs.
  for (const auto& [from, to, type] : pairs)
    type->CopyFields(type->fromComponent(*to), type->fromComponent(const_cast<Component&>(*from)), map);
  return copy;
}

GameObject* ObjectCloner::CopyObjects(const GameObject& original, Transform* parent, bool isRoot, CloneMap& map,
                                      std::vector<ComponentPair>& pairs) {
  GameObject* copy = GameObject::Create(original.name(), parent);
  copy->Reserve(original.components().size(), original.children().size());
  // Only the root is forced off, which holds the whole copy inactive until the caller turns it on.
  copy->SetActive(isRoot ? false : original.activeSelf());
  copy->SetTag(original.tag());
  copy->SetLayer(original.layer());
  map.Add(original, *copy);
  const TypeRegistry& registry = TypeRegistry::Instance();
  for (const auto& component : original.components()) {
    if (!component->alive()) continue;
    // The new object already has a Transform, so that one is paired instead of adding another.
    if (component.get() == &original.transform()) {
      static const TypeInfo* const transformType = registry.Find(typeid(Transform));
      map.Add(*component, copy->transform());
      pairs.push_back({component.get(), &copy->transform(), transformType});
      continue;
    }
    // typeid of the dereferenced component gives its actual class, not Component.
    const TypeInfo* type = registry.Find(typeid(*component));
    if (!type || !type->addTo) {
      Debug::LogError("Instantiate: " + Lifecycle::TypeName(*component) + " on '" + original.name() +
                      "' has no declaration and is not copied");
      continue;
    }
    Component* added = type->addTo(*copy);
    map.Add(*component, *added);
    pairs.push_back({component.get(), added, type});
  }
  for (const auto& child : original.children())
    if (child->alive()) CopyObjects(*child, &copy->transform(), false, map, pairs);
  return copy;
}

}  // namespace Engine
