#pragma once

#include <memory>

#include "engine/tasks/cancellation_token.h"

namespace Engine {

// Requests cancellation of the waits and tasks given its tokens. A source is used once:
// after Cancel() callers make a new one rather than reuse it. Waits see the request at their
// next check, never inside Cancel().
class CancellationTokenSource {
 public:
  CancellationTokenSource() : state_(std::make_shared<bool>(false)) {}
  CancellationTokenSource(const CancellationTokenSource&) = delete;
  CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
  CancellationTokenSource(CancellationTokenSource&&) = default;
  CancellationTokenSource& operator=(CancellationTokenSource&&) = default;

  // Idempotent.
  void Cancel() {
    if (state_) *state_ = true;
  }
  bool IsCancellationRequested() const { return state_ && *state_; }
  CancellationToken Token() const { return CancellationToken(state_); }

 private:
  std::shared_ptr<bool> state_;
};

}  // namespace Engine
