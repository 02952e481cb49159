#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/system.h"
#include "engine/data/asset.h"

namespace Engine {

class GameObject;
class Runtime;

// The run's assets: JSON files under the asset folder, addressed by their path without the
// extension ("Levels/Level7"), each loaded once on first use and kept until the run ends.
// Prefab trees are held inactive under a hidden root of the keep-alive scene.
class AssetDatabase final : public System {
 public:
  explicit AssetDatabase(Runtime& runtime);

  // The database of the current run.
  static AssetDatabase& Current();
  // The folder that holds the files; "assets" in the working folder unless set.
  static void SetDefaultRoot(std::filesystem::path root);
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& root() const { return root_; }

  // The asset at `path`, or null when there is no such file or it could not be read (reported).
  const Asset* Load(const std::string& path);

 private:
  enum class State { Loading, Failed, Loaded };
  struct Entry {
    State state = State::Loading;
    std::unique_ptr<Asset> asset;
  };

  std::unique_ptr<Asset> Read(const std::string& path, const nlohmann::json& document);
  GameObject& PrefabHolder();

  std::filesystem::path root_;
  std::unordered_map<std::string, Entry> entries_;
  GameObject* prefabHolder_ = nullptr;
};

}  // namespace Engine
