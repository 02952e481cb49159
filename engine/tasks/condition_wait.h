#pragma once

#include <functional>

#include "engine/tasks/wait_node.h"

namespace Engine {

// Waits until a condition holds (or stops holding), checked once per frame from the next one.
// An exception from the condition ends the wait and is thrown into the waiting coroutine.
class ConditionWait final : public WaitNode {
 public:
  ConditionWait(std::function<bool()> condition, bool until, CancellationToken token = {})
      : WaitNode(std::move(token)), condition_(std::move(condition)), until_(until) {}
  void await_resume() const { ThrowIfFailed(); }

 protected:
  bool Over(const TimeState&) override { return condition_() == until_; }

 private:
  std::function<bool()> condition_;
  bool until_;
};

inline ConditionWait WaitUntil(std::function<bool()> condition, CancellationToken token = {}) {
  return ConditionWait(std::move(condition), true, std::move(token));
}
inline ConditionWait WaitWhile(std::function<bool()> condition, CancellationToken token = {}) {
  return ConditionWait(std::move(condition), false, std::move(token));
}

}  // namespace Engine
