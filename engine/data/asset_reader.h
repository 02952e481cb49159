#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// Reads and parses the files of one asset folder ahead of use on a few worker threads that
// live as long as it does, in the order they were asked for, and finds the asset files that
// each file's strings name against a listing of the folder read once. The files a parsed file
// names are queued after it at once (unless the caller has them already, see Settle), so the
// whole set that an asset needs is read side by side, not one level of references at a time.
class AssetReader {
 public:
  // A file read and parsed, with the asset files its strings name.
  struct Parsed {
    bool found = false;
    std::size_t bytes = 0;  // the file's length
    std::optional<nlohmann::json> document;
    std::string error;
    std::vector<std::string> references;
  };

  static constexpr unsigned kMaxWorkers = 4;

  explicit AssetReader(std::filesystem::path root);
  // Waits for the files being read; files not started yet are dropped.
  ~AssetReader();
  AssetReader(const AssetReader&) = delete;
  AssetReader& operator=(const AssetReader&) = delete;

  // The file of `path` under `root`, read now on the calling thread (no references).
  static Parsed ReadNow(const std::filesystem::path& root, const std::string& path);
  // The asset files (paths without the extension) that strings of `document` name, `path`
  // itself left out, each once.
  std::vector<std::string> References(const std::string& path, const nlohmann::json& document);

  // Queues the file for the workers (with its references) unless it is queued or read already.
  void Start(const std::string& path);
  // The caller has the asset of `path` (loaded without this reader, or taken from it): the
  // workers do not read it again when another file names it.
  void Settle(const std::string& path);
  bool Started(const std::string& path) const;
  // The parsed file if it is done, without waiting; null while it is being read.
  const Parsed* Peek(const std::string& path);
  // The parsed file, read on the calling thread if no worker has begun it, else waited for.
  const Parsed& Wait(const std::string& path);
  // Wait, and the parsed file handed over and forgotten.
  Parsed Take(const std::string& path);
  void Forget(const std::string& path);
  // Hands over a parsed file that is no longer wanted: a worker gives its memory back, so the
  // caller does not spend its own time on that (it is freed here when there is no worker).
  void Discard(nlohmann::json document);

 private:
  enum class State { Queued, Reading, Done };
  struct Slot {
    State state = State::Queued;
    Parsed parsed;
  };

  Parsed Read(const std::string& path, bool withReferences);
  // Gives `path` a slot and queues it unless it has one; called with the mutex held.
  bool Queue(const std::string& path);
  void Work();
  // Reads the file of `path`'s slot with `lock` let go meanwhile, marks the slot done and
  // queues the files it names that are neither started nor settled.
  void ReadSlot(std::unique_lock<std::mutex>& lock, const std::string& path);
  const std::unordered_set<std::string>& Listing();
  // Adds the asset files below the open folder `folder` (closed here), whose path under the
  // root is `below` ("" or ending in '/').
  static void ListFolder(int folder, std::string& below, std::unordered_set<std::string>& out);

  const std::filesystem::path root_;
  std::once_flag listed_;
  std::unordered_set<std::string> listing_;

  mutable std::mutex mutex_;
  std::condition_variable queued_;
  std::condition_variable done_;
  std::deque<std::string> queue_;
  std::vector<nlohmann::json> discarded_;
  std::unordered_map<std::string, Slot> slots_;
  std::unordered_set<std::string> settled_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace Engine
