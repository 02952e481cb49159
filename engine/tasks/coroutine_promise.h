#pragma once

#include <coroutine>
#include <memory>
#include <type_traits>

#include "engine/core/component.h"

namespace Engine {

class CoroutineSystem;
class WaitNode;

enum class CoroutineKind { Task, Routine };

// What tasks and routines share: the system that resumes them, the wait they are suspended on,
// and their owner. A coroutine whose first parameter is a component (a member coroutine of a
// component sees its object there) is owned by it and is never resumed once it is destroyed.
class CoroutinePromise {
 public:
  CoroutinePromise(const CoroutinePromise&) = delete;
  CoroutinePromise& operator=(const CoroutinePromise&) = delete;
  virtual ~CoroutinePromise();

  CoroutineKind kind() const { return kind_; }
  // Null when no runtime existed when the coroutine was made, or once that runtime is gone.
  CoroutineSystem* system() const { return system_; }
  std::coroutine_handle<> handle() const { return self_; }
  bool hasOwner() const { return owner_ != nullptr; }
  bool OwnerAlive() const { return !owner_ || owner_->alive; }

  // The coroutine to run now that this one may go on: itself, or, when it can no longer go on,
  // whoever must hear of that (or nothing).
  virtual std::coroutine_handle<> Enter() = 0;
  // A wait this coroutine was suspended on has ended.
  virtual void Wake() = 0;

  void SetWait(WaitNode* wait) { wait_ = wait; }
  // Nobody holds it: it runs by itself until it ends.
  virtual bool runsAlone() const { return false; }
  // Pending while its owner is gone, so due to end without resuming.
  virtual bool orphaned() const { return false; }

 protected:
  explicit CoroutinePromise(CoroutineKind kind);
  // Set by the final promise type once it is built.
  void SetHandle(std::coroutine_handle<> self) { self_ = self; }

  // Takes the first coroutine argument as owner when it is a component.
  template <class Self>
  void DetectOwner(Self& self) {
    if constexpr (std::is_base_of_v<Component, std::remove_cvref_t<Self>>) SetOwner(self);
  }
  // Takes the promise off the wait it is suspended on, if any.
  void LeaveWait();

 private:
  friend class CoroutineSystem;
  void SetOwner(const Component& owner);

  CoroutineKind kind_;
  std::coroutine_handle<> self_;
  CoroutineSystem* system_ = nullptr;
  std::shared_ptr<const ObjectHandle> owner_;
  WaitNode* wait_ = nullptr;
  CoroutinePromise* previous_ = nullptr;  // the system's list of live coroutines
  CoroutinePromise* next_ = nullptr;
  bool dropPending_ = false;
};

}  // namespace Engine
