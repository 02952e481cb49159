#pragma once

#include <memory>

namespace Engine {

// A read-only view of a cancellation source; the default token is never cancelled.
class CancellationToken {
 public:
  CancellationToken() = default;
  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const { return state_ && *state_; }
  bool CanBeCanceled() const { return state_ != nullptr; }
  // Throws OperationCanceled when cancellation was requested.
  void ThrowIfCancellationRequested() const;

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<const bool> state) : state_(std::move(state)) {}

  std::shared_ptr<const bool> state_;
};

}  // namespace Engine
