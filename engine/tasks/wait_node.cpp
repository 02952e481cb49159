/*
 * Ties a suspended coroutine to its wait. Suspend notes the frame and queues the node, Poll is
 * asked in later frames, and ThrowIfFailed raises the stored outcome.
 */
#include "engine/tasks/wait_node.h"

#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/tasks/coroutine_system.h"
#include "engine/tasks/operation_canceled.h"

namespace Engine {

void WaitNode::Suspend(CoroutinePromise& waiter) {
  CoroutineSystem* system = waiter.system();
  if (!system) throw std::logic_error("A wait needs an engine runtime");
  const TimeState& time = Runtime::Current().time();
  waiter_ = &waiter;
  frame_ = time.frameCount;
  // Begin runs before the node is queued, so if it throws, no queue entry is left behind.
  Begin(time);
  system->Queue(waiter.kind()).Add(*this);
  waiter.SetWait(this);
}

void WaitNode::Unregister() {
  if (queue_) queue_->Remove(*this);
  if (waiter_) waiter_->SetWait(nullptr);
  waiter_ = nullptr;
}

bool WaitNode::Poll(const TimeState& time) {
  // The owner's state may be gone: its coroutine is not asked anything more.
  if (!waiter_->OwnerAlive()) return true;
  if (token_.IsCancellationRequested()) {
    canceled_ = true;
    return true;
  }
  try {
    return Over(time);
  } catch (...) {
    // The exception is kept and the wait counts as over, so it cannot unwind through the queue's
    // loop.
    error_ = std::current_exception();
    return true;
  }
}

void WaitNode::ThrowIfFailed() const {
  if (canceled_ || token_.IsCancellationRequested()) throw OperationCanceled();
  if (error_) std::rethrow_exception(error_);
}

}  // namespace Engine
