#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/object.h"

namespace Engine {

// Thrown when code dereferences a Ref whose target is gone or was never set.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A handle to a scene object or component. It reads null from the moment its target is
// destroyed; dereferencing it then throws MissingReferenceError.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) handle_ = target->handle();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : target_(other.target_), handle_(other.handle_) {}

  // The target, or null when it was destroyed or never set.
  T* get() const { return handle_ && handle_->alive ? target_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }
  void Reset() {
    target_ = nullptr;
    handle_.reset();
  }

  // A destroyed target compares equal to null, as it reads.
  template <class U>
  bool operator==(const Ref<U>& other) const { return get() == other.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  template <class U>
  friend class Ref;

  T& Deref() const {
    if (T* p = get()) return *p;
    throw MissingReferenceError(target_ ? "The object of this reference has been destroyed"
                                        : "The reference is not set to an object");
  }

  T* target_ = nullptr;
  std::shared_ptr<const ObjectHandle> handle_;
};

}  // namespace Engine
