#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/system.h"
#include "engine/data/asset.h"
#include "engine/data/asset_reader.h"

namespace Engine {

class GameObject;
class Runtime;

// The run's assets: JSON files under the asset folder, addressed by their path without the
// extension ("Levels/Level7"), each loaded once on first use and kept until the run ends.
// Prefab trees are held inactive under a hidden root of the keep-alive scene. Assets can be
// loaded ahead of use (Preload): their files are read and parsed on a few reader threads, and
// the assets built at the ends of the frames that follow, those referred to before those that
// refer to them, half a millisecond's worth a frame: an asset whose build would not fit in
// what is left of a frame's half millisecond (reckoned from its file's length at the pace of
// the builds so far) waits for the next frame, and a frame that has spent half a millisecond
// on its own work before its end builds nothing unless the frame before it did the same.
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
  // Files being read ahead from the former folder are dropped.
  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }

  // The asset at `path`, or null when there is no such file or it could not be read (reported).
  const Asset* Load(const std::string& path);
  // Starts loading the asset and the assets it refers to (any string in its file, or in a
  // loaded scene's file, that names an asset file) ahead of use. Load finishes at once what
  // is not done when the asset is wanted.
  void Preload(const std::string& path);
  // Whether preloaded assets are still waiting to be built.
  bool preloading() const { return !waiting_.empty(); }

  void OnInput() override;
  void OnEndOfFrame() override;

 private:
  enum class State { Loading, Failed, Loaded };
  struct Entry {
    State state = State::Loading;
    std::unique_ptr<Asset> asset;
  };

  // Starts reading the file on the reader threads unless it is loaded or being read.
  void StartReading(const std::string& path);
  AssetReader& Reader();
  enum class Step { Built, NoneReady, NoRoom };
  // Builds the first waiting asset whose references are all loaded (any first waiting one when
  // `evenUnready`), unless its build is reckoned to take longer than `secondsLeft`.
  Step BuildOneWaiting(bool evenUnready, double secondsLeft);
  // Builds the asset of a parsed file; a scene keeps the file (moved from `document`).
  std::unique_ptr<Asset> Read(const std::string& path, nlohmann::json& document);
  GameObject& PrefabHolder();

  std::filesystem::path root_;
  std::unordered_map<std::string, Entry> entries_;
  // Made on the first preload, for the folder of the time.
  std::unique_ptr<AssetReader> reader_;
  // Every path the preloads have met gets a number, so the builds' bookkeeping (which assets
  // are loaded, which wait) is looked up by index, not by hashing the path again and again.
  enum class Mark : std::uint8_t { None, Waiting, Entered };  // Entered: it has an entry
  std::uint32_t PathId(const std::string& path);
  void MarkEntered(const std::string& path);
  std::unordered_map<std::string, std::uint32_t> pathIds_;
  std::vector<const std::string*> pathOfId_;
  std::vector<Mark> marks_;
  // A preloaded asset not built yet: its parsed file once the reader has it, the numbers of the
  // assets its file names, how many of those (counted from the first) are loaded, and whether
  // those not loaded have been asked for.
  struct Waiting {
    std::uint32_t id = 0;
    const AssetReader::Parsed* parsed = nullptr;
    std::vector<std::uint32_t> references;
    std::size_t loadedReferences = 0;
    bool referencesAskedFor = false;
    bool dropped = false;  // its reading went with a former folder
  };
  void AddWaiting(std::uint32_t id);
  void RemoveWaiting(std::size_t index);
  // Preloaded assets not built yet, in the order they were asked for.
  std::vector<Waiting> waiting_;
  GameObject* prefabHolder_ = nullptr;
  // The pace of building, learnt from the larger files built so far.
  double secondsPerByte_ = 1e-8;
  // When the frame began (its input phase), and whether the frame before built nothing
  // because its own work had taken the builds' time.
  std::chrono::steady_clock::time_point frameStart_ = std::chrono::steady_clock::now();
  bool heldBack_ = false;
};

}  // namespace Engine
