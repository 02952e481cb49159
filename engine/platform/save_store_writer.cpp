/*
 * Hands the newest content to one thread through a single slot guarded by the mutex. Queue fills
 * the slot, Run empties it and writes without holding the lock, and Wait sleeps until the slot is
 * empty and no write is under way. One condition variable serves both directions, so notifications
 * go to all waiters.
 */
#include "engine/platform/save_store_writer.h"

#include <utility>

#include "engine/platform/file_io.h"

namespace Engine {

SaveStoreWriter::~SaveStoreWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SaveStoreWriter::Queue(std::string content) {
  {
    const std::lock_guard lock(mutex_);
    queued_ = std::move(content);
    if (!thread_.joinable()) thread_ = std::thread(&SaveStoreWriter::Run, this);
  }
  changed_.notify_all();
}

bool SaveStoreWriter::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !queued_ && !writing_; });
  return lastSucceeded_;
}

std::vector<std::string> SaveStoreWriter::TakeErrors() {
  const std::lock_guard lock(mutex_);
  return std::exchange(errors_, {});
}

void SaveStoreWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return queued_ || stopping_; });
    // The slot is tested before stopping_, so content queued before destruction is still written.
    if (!queued_) return;  // stopping with nothing left to write
    const std::string content = std::move(*queued_);
    queued_.reset();
    // Set before unlocking, or Wait could find the slot empty and return with the write still to
    // come.
    writing_ = true;
    lock.unlock();
    std::string error;
    const bool written = FileIo::WriteAtomically(path_, content, error);
    lock.lock();
    writing_ = false;
    lastSucceeded_ = written;
    if (!written) errors_.push_back(std::move(error));
    changed_.notify_all();
  }
}

}  // namespace Engine
