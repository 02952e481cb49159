#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>

#include "engine/core/time.h"
#include "engine/tasks/cancellation_token.h"
#include "engine/tasks/coroutine_promise.h"

namespace Engine {

class WaitQueue;

// Base of the awaitable waits (delays, next frame, conditions, async operations). It lives in
// the suspended coroutine's frame and sits in the queue of that coroutine's kind (routines or
// tasks) until a frame's check finds it over; a frame destroyed while waiting takes it out.
// A wait is first checked in the frame after the one it began in.
class WaitNode {
 public:
  explicit WaitNode(CancellationToken token = {}) : token_(std::move(token)) {}
  WaitNode(const WaitNode&) = delete;
  WaitNode& operator=(const WaitNode&) = delete;
  virtual ~WaitNode() { Unregister(); }

  // A token already cancelled ends the wait at once.
  bool await_ready() const { return token_.IsCancellationRequested(); }
  template <class Promise>
    requires std::is_base_of_v<CoroutinePromise, Promise>
  void await_suspend(std::coroutine_handle<Promise> waiter) {
    Suspend(waiter.promise());
  }

  void Unregister();

 protected:
  // Throws OperationCanceled for a cancelled wait, or what the condition threw.
  void ThrowIfFailed() const;
  // The wait begins; `time` is the clock of the frame it began in.
  virtual void Begin(const TimeState& /*time*/) {}
  // Whether the wait is over, checked once per frame from the frame after it began.
  virtual bool Over(const TimeState& time) = 0;

 private:
  friend class WaitQueue;
  void Suspend(CoroutinePromise& waiter);
  // Checks the wait; true when it ended (finished, cancelled or failed).
  bool Poll(const TimeState& time);

  CancellationToken token_;
  WaitQueue* queue_ = nullptr;
  std::size_t slot_ = 0;
  int frame_ = 0;
  CoroutinePromise* waiter_ = nullptr;
  bool canceled_ = false;
  std::exception_ptr error_;
};

}  // namespace Engine
