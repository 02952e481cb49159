/*
 * Ties a coroutine to the coroutine system, when a runtime exists, and to the wait it is suspended
 * on; destruction undoes both ties.
 */
#include "engine/tasks/coroutine_promise.h"

#include "engine/core/runtime.h"
#include "engine/tasks/coroutine_system.h"
#include "engine/tasks/wait_node.h"

namespace Engine {

CoroutinePromise::CoroutinePromise(CoroutineKind kind) : kind_(kind) {
  if (Runtime::HasCurrent()) Runtime::Current().GetSystem<CoroutineSystem>().Track(*this);
}

CoroutinePromise::~CoroutinePromise() {
  // A wait left registered could wake a freed frame.
  LeaveWait();
  if (system_) system_->Untrack(*this);
}

void CoroutinePromise::LeaveWait() {
  if (wait_) wait_->Unregister();
  wait_ = nullptr;
}

void CoroutinePromise::SetOwner(const Component& owner) {
  owner_ = owner.handle();
  if (system_) system_->NoteOwned(*this);
}

}  // namespace Engine
