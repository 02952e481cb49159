#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {

class GameObject;
struct TypeInfo;

// One loaded file of the asset folder, kept for the rest of the run.
struct Asset {
  enum class Kind { Prefab, Scene, Data };

  std::string path;
  Kind kind = Kind::Data;
  // Prefab: the root of its tree, held inactive by the asset database.
  GameObject* prefab = nullptr;
  // Scene: the parsed file, built each time the scene is loaded.
  nlohmann::json document;
  // Data: the instance and its declared type.
  std::shared_ptr<void> data;
  const TypeInfo* type = nullptr;
};

}  // namespace Engine
