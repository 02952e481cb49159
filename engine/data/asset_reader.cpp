/*
 * Loads JSON files in the background and hands the parsed documents over by path. A path gets a
 * slot when it is queued; `Work` or `Wait` takes it off the queue and runs `ReadSlot`, which reads
 * with the mutex released and then queues the files it names. `Wait`, `Take` and `Forget` need a
 * path that already has a slot. One mutex guards the queue, slots, settled paths and discarded
 * documents, while the folder listing is built once and then read without it.
 */
#include "engine/data/asset_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "engine/data/json_text.h"

namespace Engine {

AssetReader::AssetReader(std::filesystem::path root) : root_(std::move(root)) {}

// The flag is set under the mutex so that a worker about to sleep cannot miss it. The joins come
// after the lock is released, since a worker needs the mutex to finish `ReadSlot` and to see
// `stopping_`.
AssetReader::~AssetReader() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  queued_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

// Touches no shared state, so it needs no lock. An empty path or a file that cannot be opened
// leaves `found` false; a file that opens but does not parse has `found` true, with `error` passed
// to the parser to fill.
AssetReader::Parsed AssetReader::ReadNow(const std::filesystem::path& root, const std::string& path) {
  Parsed parsed;
  std::ifstream file(root / (path + ".json"), std::ios::binary);
  if (path.empty() || !file) return parsed;
  parsed.found = true;
  std::ostringstream text;
  text << file.rdbuf();
  const std::string content = std::move(text).str();
  parsed.bytes = content.size();
  parsed.document = JsonText::Parse(content, parsed.error);
  return parsed;
}

AssetReader::Parsed AssetReader::Read(const std::string& path, bool withReferences) {
  Parsed parsed = ReadNow(root_, path);
  if (parsed.document && withReferences) parsed.references = References(path, *parsed.document);
  return parsed;
}

// Threads that arrive during the first call wait for it to end; afterwards the set never changes,
// which is why it can be read without the mutex. If the root cannot be opened the listing stays
// empty and no references are found. Files added later are not seen.
const std::unordered_set<std::string>& AssetReader::Listing() {
  std::call_once(listed_, [this] {
    const int folder = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string below;
    if (folder >= 0) ListFolder(folder, below, listing_);
  });
  return listing_;
}

// The folder is walked with the system's own calls, its names cut as text: the standard
// library's directory iterator builds and takes apart a path object for every entry, which
// cost about ten times as much for the game's few hundred files.
void AssetReader::ListFolder(int folder, std::string& below, std::unordered_set<std::string>& out) {
  constexpr std::string_view kExtension = ".json";
  // On success the stream owns the descriptor and `closedir` closes it; only a failure here leaves
  // it to be closed by hand.
  DIR* stream = ::fdopendir(folder);
  if (!stream) {
    ::close(folder);
    return;
  }
  // One buffer serves the whole recursion, so it is cut back to this length after each entry. With
  // `below` at "ui/", "menu.json" makes it "ui/menu", which is inserted, and then it is "ui/"
  // again.
  const std::size_t base = below.size();
  while (const dirent* entry = ::readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool isFolder = entry->d_type == DT_DIR;
    bool isFile = entry->d_type == DT_REG;
    // Some file systems do not report an entry's type, so those entries need a stat as links do.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      // A link counts as what it points at when that is a file; links to folders are not
      // followed.
      struct stat status {};
      if (::fstatat(::dirfd(stream), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
      isFolder = S_ISDIR(status.st_mode);
      isFile = S_ISREG(status.st_mode);
      if (S_ISLNK(status.st_mode)) isFile = ::fstatat(::dirfd(stream), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
    }
    if (isFolder) {
      const int inner = ::openat(::dirfd(stream), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (inner < 0) continue;
      below.append(name).push_back('/');
      ListFolder(inner, below, out);
      below.resize(base);
    } else if (isFile && name.size() > kExtension.size() && name.ends_with(kExtension)) {
      // "<name>.json" with a name: a file called ".json" alone has no extension.
      below.append(name.substr(0, name.size() - kExtension.size()));
      out.insert(below);
      below.resize(base);
    }
  }
  ::closedir(stream);
}

// Walks the document with its own stack, so deep nesting does not use up the call stack. The last
// child is popped first: ["a", "b"] gives "b", then "a" when both are listed. Object keys are not
// looked at, only values.
std::vector<std::string> AssetReader::References(const std::string& path, const nlohmann::json& document) {
  // Asset paths are short; longer strings are texts.
  constexpr std::size_t kLongestPath = 200;
  const std::unordered_set<std::string>& listing = Listing();
  std::vector<std::string> found;
  std::unordered_set<std::string> seen{path};
  std::vector<const nlohmann::json*> stack{&document};
  while (!stack.empty()) {
    const nlohmann::json& value = *stack.back();
    stack.pop_back();
    if (value.is_structured()) {
      for (const nlohmann::json& item : value) stack.push_back(&item);
    } else if (value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      // The insert comes last so that only listed paths enter `seen`, which starts with `path` to
      // leave the file itself out.
      if (text.empty() || text.size() > kLongestPath || !listing.contains(text) || !seen.insert(text).second) continue;
      found.push_back(text);
    }
  }
  return found;
}

// Adds at most one thread per newly queued file, up to the limit. `hardware_concurrency` may
// return 0, hence the floor of 1: 0 gives one worker, 2 gives two, 8 gives four.
void AssetReader::Start(const std::string& path) {
  {
    const std::lock_guard lock(mutex_);
    if (!Queue(path)) return;
    if (workers_.size() < std::min(kMaxWorkers, std::max(1u, std::thread::hardware_concurrency()))) {
      try {
        workers_.emplace_back(&AssetReader::Work, this);
      } catch (const std::system_error&) {
        // No thread to be had: what is queued is read when it is wanted.
      }
    }
  }
  queued_.notify_one();
}

// The slot is both the test and the claim. It stays after the file is read, so a path is not
// queued again until `Take` or `Forget` erases it.
bool AssetReader::Queue(const std::string& path) {
  if (!slots_.try_emplace(path).second) return false;
  queue_.push_back(path);
  return true;
}

// Only `ReadSlot` checks this set: a direct `Start` still queues a settled path, and one queued
// already stays queued.
void AssetReader::Settle(const std::string& path) {
  const std::lock_guard lock(mutex_);
  settled_.insert(path);
}

bool AssetReader::Started(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  return slots_.contains(path);
}

// The mutex is held except while waiting, reading a file or freeing a document.
void AssetReader::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    queued_.wait(lock, [this] { return stopping_ || !queue_.empty() || !discarded_.empty(); });
    if (stopping_) return;
    if (queue_.empty()) {
      // Files to read come first; freeing what is done with fills the time between them.
      nlohmann::json document = std::move(discarded_.back());
      discarded_.pop_back();
      lock.unlock();
      // Frees the whole tree here, while the mutex is released, so other threads are not held up
      // by it.
      document = nullptr;
      lock.lock();
      continue;
    }
    const std::string path = std::move(queue_.front());
    queue_.pop_front();
    ReadSlot(lock, path);
  }
}

// The caller holds `lock` and has taken `path` off the queue. Marking the slot as Reading before
// letting go tells `Wait` to wait instead of reading the file a second time.
void AssetReader::ReadSlot(std::unique_lock<std::mutex>& lock, const std::string& path) {
  slots_.at(path).state = State::Reading;
  lock.unlock();
  Parsed parsed = Read(path, true);
  lock.lock();
  bool queued = false;
  // Runs before `parsed` is moved into the slot, which would take the references along. `Queue`
  // stands left of `||` so that it is called for each unsettled reference, even once `queued` is
  // true.
  for (const std::string& reference : parsed.references)
    if (!settled_.contains(reference)) queued = Queue(reference) || queued;
  Slot& slot = slots_.at(path);
  slot.parsed = std::move(parsed);
  slot.state = State::Done;
  // Threads waiting for different files share this condition, so all are woken and each checks its
  // own slot.
  done_.notify_all();
  if (queued) queued_.notify_all();
}

// The pointer holds until `Take` or `Forget` erases the slot; adding other slots does not move it.
const AssetReader::Parsed* AssetReader::Peek(const std::string& path) {
  const std::lock_guard lock(mutex_);
  const auto it = slots_.find(path);
  return it != slots_.end() && it->second.state == State::Done ? &it->second.parsed : nullptr;
}

// A path without a slot makes `at` throw. The slot reference stays good while the mutex is
// released, because an `unordered_map` does not move its elements when it grows.
const AssetReader::Parsed& AssetReader::Wait(const std::string& path) {
  std::unique_lock lock(mutex_);
  Slot& slot = slots_.at(path);
  // Queued means the path is still in `queue_`, as its removal and the change to Reading happen
  // under one hold of the mutex.
  if (slot.state == State::Queued) {
    // Nobody has begun it: reading it here beats waiting for the files queued before it.
    queue_.erase(std::find(queue_.begin(), queue_.end(), path));
    ReadSlot(lock, path);
  }
  done_.wait(lock, [&slot] { return slot.state == State::Done; });
  return slot.parsed;
}

// The path is settled as its slot goes, so that a file read later that names it does not queue it
// again.
AssetReader::Parsed AssetReader::Take(const std::string& path) {
  Wait(path);
  const std::lock_guard lock(mutex_);
  const auto it = slots_.find(path);
  Parsed parsed = std::move(it->second.parsed);
  slots_.erase(it);
  settled_.insert(path);
  return parsed;
}

void AssetReader::Discard(nlohmann::json document) {
  {
    const std::lock_guard lock(mutex_);
    if (workers_.empty()) return;  // `document` goes here
    discarded_.push_back(std::move(document));
  }
  queued_.notify_one();
}

// Waits first because `ReadSlot` looks the slot up again after reading. Unlike `Take` it does not
// settle the path, so a later mention can queue it again.
void AssetReader::Forget(const std::string& path) {
  Wait(path);
  const std::lock_guard lock(mutex_);
  slots_.erase(path);
}

}  // namespace Engine
