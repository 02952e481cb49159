#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

// Writes the save store's file on a thread of its own, so that a save never waits for the
// disk. Writes go out in the order they were queued; the file is written whole, so content
// queued while an older one still waits replaces it, and a write once started always finishes.
// Every write is atomic (see FileIo::WriteAtomically).
class SaveStoreWriter {
 public:
  explicit SaveStoreWriter(std::string path) : path_(std::move(path)) {}
  // Finishes what is queued, then stops.
  ~SaveStoreWriter();
  SaveStoreWriter(const SaveStoreWriter&) = delete;
  SaveStoreWriter& operator=(const SaveStoreWriter&) = delete;

  void Queue(std::string content);
  // Returns once nothing is queued or being written; true when the last write succeeded.
  bool Wait();
  // Why each write failed since the last call, oldest first.
  std::vector<std::string> TakeErrors();

 private:
  void Run();

  std::string path_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> queued_;
  bool writing_ = false;
  bool stopping_ = false;
  bool lastSucceeded_ = true;
  std::vector<std::string> errors_;
  std::thread thread_;  // started by the first write
};

}  // namespace Engine
