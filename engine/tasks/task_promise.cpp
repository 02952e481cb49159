/*
 * Decides where control goes when a task ends, is cancelled or loses its owner. Enter, Drop and
 * Finish return the next handle to resume: an ended child hands control to its awaiter through
 * continuation_, and child_ is the reverse link, which has to be cleared when either side leaves.
 */
#include "engine/tasks/task_promise.h"

#include <string>
#include <utility>

#include "engine/diagnostics/debug.h"
#include "engine/tasks/operation_canceled.h"

namespace Engine {

void TaskPromiseBase::unhandled_exception() {
  try {
    throw;
  } catch (const OperationCanceled&) {
    state_ = State::Canceled;
  } catch (...) {
    state_ = State::Failed;
    error_ = std::current_exception();
  }
}

std::coroutine_handle<> TaskPromiseBase::Enter() { return OwnerAlive() ? handle() : Drop(); }

std::coroutine_handle<> TaskPromiseBase::Drop() {
  state_ = State::Canceled;
  LeaveWait();
  // The child can outlive this task; with its link cleared, its later Finish no longer enters this
  // frame.
  if (child_) std::exchange(child_, nullptr)->continuation_ = nullptr;
  return Finish();
}

std::coroutine_handle<> TaskPromiseBase::Finish() {
  if (continuation_) return std::exchange(continuation_, nullptr)->Enter();
  if (detached_) {
    ReportUnobserved();
    // A detached task frees its own frame, so no member may be touched after this line.
    handle().destroy();
  }
  return std::noop_coroutine();
}

void TaskPromiseBase::AwaitedBy(TaskPromiseBase& waiter) {
  continuation_ = &waiter;
  awaited_ = true;
  waiter.child_ = this;
}

void TaskPromiseBase::TakeOutcome(TaskPromiseBase* waiter) {
  if (waiter) waiter->child_ = nullptr;
  // Set before the throws, so Release does not log a failure the awaiter has already received.
  awaited_ = true;
  if (state_ == State::Canceled) throw OperationCanceled();
  if (state_ == State::Failed) std::rethrow_exception(error_);
}

void TaskPromiseBase::Release() {
  if (finished() || awaited_) {
    if (!awaited_) ReportUnobserved();
    handle().destroy();
  } else {
    detached_ = true;
  }
}

void TaskPromiseBase::ReportUnobserved() const {
  if (state_ != State::Failed) return;
  try {
    std::rethrow_exception(error_);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Exception in task: ") + e.what());
  } catch (...) {
    Debug::LogError("Exception in task: unknown exception");
  }
}

}  // namespace Engine
