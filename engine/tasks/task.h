#pragma once

#include <coroutine>
#include <optional>
#include <utility>

#include "engine/tasks/task_promise.h"

namespace Engine {

template <class T = void>
class Task;

namespace Detail {

// How a task hands over its value: stored for the awaiter, or nothing for Task<void>.
template <class T>
class TaskReturn : public TaskPromiseBase {
 public:
  template <class U>
  void return_value(U&& value) {
    value_.emplace(std::forward<U>(value));
    Succeed();
  }
  T Take(TaskPromiseBase* waiter) {
    TakeOutcome(waiter);
    return std::move(*value_);
  }

 private:
  std::optional<T> value_;
};

template <>
class TaskReturn<void> : public TaskPromiseBase {
 public:
  void return_void() { Succeed(); }
  void Take(TaskPromiseBase* waiter) { TakeOutcome(waiter); }
};

template <class T>
class TaskPromise final : public TaskReturn<T> {
 public:
  using Handle = std::coroutine_handle<TaskPromise>;
  TaskPromise() { this->SetHandle(Handle::from_promise(*this)); }
  // A member coroutine of a component: the object argument is its owner.
  template <class Self, class... Args>
  explicit TaskPromise(Self& self, Args&...) : TaskPromise() {
    this->DetectOwner(self);
  }
  Task<T> get_return_object() { return Task<T>(Handle::from_promise(*this)); }
};

}  // namespace Detail

// An asynchronous operation written as a coroutine. It starts at once: the call runs it up to
// its first wait. Awaiting it suspends until it ends and gives its value, or throws
// OperationCanceled when it was cancelled, or what it threw. Letting go of a pending task, or
// Forget(), lets it run on by itself: a cancellation then ends it silently and a failure is
// logged as an error.
template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = Detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle handle) : handle_(handle) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Task() { Reset(); }

  void Forget() { Reset(); }
  bool valid() const { return static_cast<bool>(handle_); }
  bool IsCompleted() const { return !handle_ || handle_.promise().finished(); }
  bool IsCanceled() const { return handle_ && handle_.promise().state() == TaskPromiseBase::State::Canceled; }

  class Awaiter {
   public:
    explicit Awaiter(Handle handle) : handle_(handle) {}
    bool await_ready() const { return handle_.promise().finished(); }
    template <class Promise>
      requires std::is_base_of_v<TaskPromiseBase, Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) {
      waiter_ = &waiter.promise();
      handle_.promise().AwaitedBy(*waiter_);
    }
    T await_resume() { return handle_.promise().Take(waiter_); }

   private:
    Handle handle_;
    TaskPromiseBase* waiter_ = nullptr;
  };
  Awaiter operator co_await() const { return Awaiter(handle_); }

 private:
  void Reset() {
    if (handle_) std::exchange(handle_, {}).promise().Release();
  }

  Handle handle_;
};

}  // namespace Engine
