#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// Work that finishes over frames (a scene load, a service request): its progress, whether it is
// done, and callbacks for its completion. Routines and tasks can wait on one.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  bool isDone() const { return done_; }
  float progress() const { return progress_; }

  // Called at once when the operation is already done.
  void OnCompleted(std::function<void()> callback) {
    if (done_) {
      callback();
    } else {
      completed_.push_back(std::move(callback));
    }
  }

  // For the producer of the operation.
  void SetProgress(float progress) { progress_ = progress; }
  void Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    for (auto& callback : std::exchange(completed_, {})) callback();
  }

 private:
  bool done_ = false;
  float progress_ = 0.0f;
  std::vector<std::function<void()>> completed_;
};

}  // namespace Engine
