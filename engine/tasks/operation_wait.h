#pragma once

#include "engine/core/async_operation.h"
#include "engine/tasks/wait_node.h"

namespace Engine {

// Waits for an async operation (a scene load, a service request) to be done; one already done
// goes on at once. The operation must outlive the wait.
class OperationWait final : public WaitNode {
 public:
  explicit OperationWait(const AsyncOperation& operation) : operation_(operation) {}
  bool await_ready() const { return operation_.isDone(); }
  void await_resume() const { ThrowIfFailed(); }

 protected:
  bool Over(const TimeState&) override { return operation_.isDone(); }

 private:
  const AsyncOperation& operation_;
};

inline OperationWait operator co_await(const AsyncOperation& operation) { return OperationWait(operation); }

}  // namespace Engine
