#pragma once

#include <coroutine>
#include <exception>

#include "engine/tasks/coroutine_promise.h"

namespace Engine {

// The state a task shares with its Task handle and its awaiter: how it ended, who awaits it and
// what it awaits. Tasks start at once; at their end they continue their awaiter inline. A task
// whose owner is destroyed ends as cancelled without being resumed.
class TaskPromiseBase : public CoroutinePromise {
 public:
  enum class State { Running, Succeeded, Canceled, Failed };

  State state() const { return state_; }
  bool finished() const { return state_ != State::Running; }

  std::suspend_never initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
      return self.promise().Finish();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception();

  std::coroutine_handle<> Enter() override;
  void Wake() override { Enter().resume(); }
  bool runsAlone() const override { return detached_; }
  bool orphaned() const override { return !finished() && !OwnerAlive(); }

  // `waiter` suspends until this task ends.
  void AwaitedBy(TaskPromiseBase& waiter);
  // The awaiter takes the outcome: returns on success, throws OperationCanceled or the failure.
  void TakeOutcome(TaskPromiseBase* waiter);
  // The Task handle lets go: a finished task is freed; a pending one awaited by a frame that is
  // gone is dropped; any other pending task runs on by itself (fire-and-forget).
  void Release();

 protected:
  TaskPromiseBase() : CoroutinePromise(CoroutineKind::Task) {}
  void Succeed() { state_ = State::Succeeded; }

 private:
  // Where control goes once the task has ended.
  std::coroutine_handle<> Finish();
  // Ends the task as cancelled without resuming it.
  std::coroutine_handle<> Drop();
  // Logs a failure nobody awaited.
  void ReportUnobserved() const;

  State state_ = State::Running;
  std::exception_ptr error_;
  TaskPromiseBase* continuation_ = nullptr;
  TaskPromiseBase* child_ = nullptr;  // the task this one awaits
  bool awaited_ = false;
  bool detached_ = false;
};

}  // namespace Engine
