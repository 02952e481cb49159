#pragma once

#include <coroutine>
#include <utility>

#include "engine/tasks/coroutine_system.h"

namespace Engine {

// A per-object routine: a coroutine started on a component with StartRoutine, which runs it at
// once up to its first wait and resumes it in the routine phase. It can await the routine
// waits, an async operation or a sub-routine (which runs at once, inside the same routine).
// A routine ends when stopped by handle, when its owner's object is deactivated or destroyed,
// and after an exception escapes it (logged as an error); a stopped routine never resumes.
class Routine {
 public:
  class promise_type final : public CoroutinePromise {
   public:
    using Handle = std::coroutine_handle<promise_type>;
    promise_type() : CoroutinePromise(CoroutineKind::Routine) { SetHandle(Handle::from_promise(*this)); }
    // A member coroutine of a component also ends when that component is destroyed.
    template <class Self, class... Args>
    explicit promise_type(Self& self, Args&...) : promise_type() {
      DetectOwner(self);
    }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle self) noexcept { return self.promise().Finish(); }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::coroutine_handle<> Enter() override;
    void Wake() override;
    // Makes this coroutine part of a started routine, awaited by `parent` (null for the outermost).
    void Join(CoroutineSystem::RoutineRecord& record, promise_type* parent) {
      record_ = &record;
      parent_ = parent;
    }
    CoroutineSystem::RoutineRecord* record() const { return record_; }

   private:
    std::coroutine_handle<> Finish();

    CoroutineSystem::RoutineRecord* record_ = nullptr;
    promise_type* parent_ = nullptr;
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  class Awaiter {
   public:
    explicit Awaiter(promise_type::Handle child) : child_(child) {}
    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(promise_type::Handle parent) {
      child_.promise().Join(*parent.promise().record(), &parent.promise());
      return child_;
    }
    void await_resume() const {}

   private:
    promise_type::Handle child_;
  };
  // Runs the sub-routine to its end within this routine.
  Awaiter operator co_await() const& { return Awaiter(handle_); }

  // The coroutine, handed to the system that runs it.
  promise_type::Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(promise_type::Handle handle) : handle_(handle) {}
  promise_type::Handle handle_;
};

}  // namespace Engine
