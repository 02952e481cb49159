#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/system.h"
#include "engine/data/asset.h"

namespace Engine {

class GameObject;
class Runtime;

// The run's assets: JSON files under the asset folder, addressed by their path without the
// extension ("Levels/Level7"), each loaded once on first use and kept until the run ends.
// Prefab trees are held inactive under a hidden root of the keep-alive scene. Assets can be
// loaded ahead of use (Preload): their files are read and parsed on a worker thread, and the
// assets built at the ends of the frames that follow, those referred to before those that refer
// to them, half a millisecond's worth a frame.
class AssetDatabase final : public System {
 public:
  // The time a frame gives to building preloaded assets (at least one is built a frame).
  static constexpr double kPreloadBudgetSeconds = 0.0005;

  explicit AssetDatabase(Runtime& runtime);
  ~AssetDatabase() override;

  // The database of the current run.
  static AssetDatabase& Current();
  // The folder that holds the files; "assets" in the working folder unless set.
  static void SetDefaultRoot(std::filesystem::path root);
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& root() const { return root_; }

  // The asset at `path`, or null when there is no such file or it could not be read (reported).
  const Asset* Load(const std::string& path);
  // Starts loading the asset and the assets it refers to (any string in its file, or in a
  // loaded scene's file, that names an asset file) ahead of use. Load finishes at once what
  // is not done when the asset is wanted.
  void Preload(const std::string& path);
  // Whether preloaded assets are still waiting to be built.
  bool preloading() const { return !waiting_.empty(); }

  void OnEndOfFrame() override;

 private:
  enum class State { Loading, Failed, Loaded };
  struct Entry {
    State state = State::Loading;
    std::unique_ptr<Asset> asset;
  };

  // A file read and parsed, with the asset files its strings name.
  struct Parsed {
    bool found = false;
    std::optional<nlohmann::json> document;
    std::string error;
    std::vector<std::string> references;
  };
  static Parsed ReadFile(const std::filesystem::path& root, const std::string& path, bool withReferences);
  static std::vector<std::string> References(const std::filesystem::path& root, const std::string& path,
                                             const nlohmann::json& document);
  // The file, parsed ahead or now.
  Parsed Take(const std::string& path);
  // Starts reading the file on the worker side unless it is loaded or being read.
  void StartReading(const std::string& path);
  // Builds the first waiting asset whose references are all loaded; false when none is ready.
  bool BuildOneWaiting(bool evenUnready);
  std::unique_ptr<Asset> Read(const std::string& path, const nlohmann::json& document);
  GameObject& PrefabHolder();

  std::filesystem::path root_;
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, std::shared_future<Parsed>> reading_;
  // Preloaded assets not built yet, in the order they were asked for.
  std::vector<std::string> waiting_;
  GameObject* prefabHolder_ = nullptr;
};

}  // namespace Engine
