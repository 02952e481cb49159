#pragma once

#include <string>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/data/asset_database.h"
#include "engine/data/field_reader.h"
#include "engine/data/type_registry.h"
#include "engine/diagnostics/debug.h"

namespace Engine {

// Loading assets by path without extension. Load<GameObject> gives a prefab's root, Load of a
// component type the prefab root's component of that type, Load of a data type the data asset.
// A missing path gives null; an asset of another type gives null and an error line.
class Resources {
 public:
  template <class T>
  static T* Load(const std::string& path) {
    const Asset* asset = AssetDatabase::Current().Load(path);
    if (!asset) return nullptr;
    T* found = nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      found = asset->kind == Asset::Kind::Prefab ? asset->prefab : nullptr;
    } else if constexpr (std::is_base_of_v<Component, T>) {
      found = asset->kind == Asset::Kind::Prefab ? asset->prefab->GetComponent<T>() : nullptr;
    } else {
      const TypeInfo* wanted = TypeRegistry::Instance().Find(typeid(T));
      if (wanted && asset->type) found = static_cast<T*>(asset->type->CastTo(*wanted, asset->data.get()));
    }
    if (!found) Debug::LogError("Resources.Load: '" + path + "' is not a " + FieldReader::NameOf(typeid(T)));
    return found;
  }
};

}  // namespace Engine
