/*
 * Starts, resumes and stops the run's coroutines. Routines are kept in records by id, and stopping
 * one frees its frame only once no resumption of it is on the stack; tasks are merely listed here.
 * Each phase runs its own wait queue, and a routine whose wait ended comes back through Wake()
 * into ResumeRoutine().
 */
#include "engine/tasks/coroutine_system.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/diagnostics/debug.h"
#include "engine/tasks/routine.h"

namespace Engine {

CoroutineSystem::CoroutineSystem(Runtime& runtime) : runtime_(runtime) {}

CoroutineSystem::~CoroutineSystem() {
  // Routines first: their frames go without resuming.
  while (!records_.empty()) {
    const auto it = records_.begin();
    const std::coroutine_handle<> root = it->second->root;
    // Erased before the frame goes, since destructors in the frame may stop other routines and
    // change the map; begin() is taken afresh each turn for the same reason.
    records_.erase(it);
    root.destroy();
  }
  // Tasks running by themselves go with the run; freeing one may let go of others.
  for (CoroutinePromise* p = first_; p;) {
    if (p->runsAlone()) {
      p->handle().destroy();
      // p is freed, and tasks it held may now run alone although the scan had already passed them.
      p = first_;
    } else {
      p = p->next_;
    }
  }
  // Tasks still held by a Task handle forget the system.
  while (first_) Untrack(*first_);
}

void CoroutineSystem::Track(CoroutinePromise& promise) {
  promise.system_ = this;
  promise.next_ = first_;
  if (first_) first_->previous_ = &promise;
  first_ = &promise;
}

void CoroutineSystem::Untrack(CoroutinePromise& promise) {
  if (promise.previous_) promise.previous_->next_ = promise.next_;
  if (promise.next_) promise.next_->previous_ = promise.previous_;
  if (first_ == &promise) first_ = promise.next_;
  promise.previous_ = promise.next_ = nullptr;
  promise.system_ = nullptr;
}

void CoroutineSystem::NoteOwned(const CoroutinePromise& promise) {
  if (!promise.OwnerAlive()) ownersDied_ = true;
}

RoutineHandle CoroutineSystem::StartRoutine(const Component& owner, Routine routine) {
  Routine::promise_type::Handle coroutine = routine.Release();
  if (!coroutine) return {};
  if (!owner.alive() || !owner.gameObject().activeInHierarchy()) {
    Debug::LogError("A routine cannot start on the inactive object \"" + owner.name() + "\"");
    coroutine.destroy();
    return {};
  }
  auto record = std::make_unique<RoutineRecord>();
  record->id = nextRoutineId_++;
  record->owner = &owner;
  record->root = coroutine;
  RoutineRecord& started = *record;
  // Copied out now: a routine that finishes before its first wait is erased inside
  // ResumeRoutine(), leaving `started` dangling. The caller still gets its nonzero handle.
  const RoutineHandle handle(started.id);
  records_.emplace(started.id, std::move(record));
  coroutine.promise().Join(started, nullptr);
  ResumeRoutine(started, coroutine.promise());
  return handle;
}

void CoroutineSystem::ResumeRoutine(RoutineRecord& record, CoroutinePromise& promise) {
  // While this is above zero a stop only sets the flag, so a routine that stops itself runs on to
  // its next suspension before its frame is freed.
  ++record.running;
  promise.Enter().resume();
  --record.running;
  EndIfOver(record);
}

void CoroutineSystem::StopRoutine(const Component& owner, RoutineHandle handle) {
  // An empty handle, one of an ended routine or one started on another component stops nothing.
  if (const auto it = records_.find(handle.id()); it != records_.end() && it->second->owner == &owner)
    Stop(*it->second);
}

void CoroutineSystem::StopAllRoutines(const Component& owner) {
  StopRoutinesWhere([&](const RoutineRecord& r) { return r.owner == &owner; });
}

template <class Match>
void CoroutineSystem::StopRoutinesWhere(Match&& match) {
  // Stopping frees frames, whose destructors may stop more: collect first.
  std::vector<std::uint64_t> ids;
  for (const auto& [id, record] : records_)
    if (!record->stopped && match(*record)) ids.push_back(id);
  // Looked up again by id, as an earlier stop may have freed this record.
  for (const std::uint64_t id : ids)
    if (const auto it = records_.find(id); it != records_.end()) Stop(*it->second);
}

void CoroutineSystem::Stop(RoutineRecord& record) {
  record.stopped = true;
  EndIfOver(record);
}

void CoroutineSystem::EndIfOver(RoutineRecord& record) {
  if (record.running > 0 || !(record.stopped || record.root.done())) return;
  // Copied because the erase frees the record. Destroying the frame last lets its destructors find
  // this routine already gone.
  const std::coroutine_handle<> root = record.root;
  records_.erase(record.id);
  root.destroy();
}

void CoroutineSystem::OnRoutines() { routines_.Run(runtime_.time()); }

void CoroutineSystem::OnTasks() {
  if (ownersDied_) DropOrphanedTasks();
  tasks_.Run(runtime_.time());
}

void CoroutineSystem::DropOrphanedTasks() {
  // Cleared first, so an owner destroyed by the code run below sets it again for the next phase.
  ownersDied_ = false;
  // Marking in one pass and clearing each mark before its resume keeps the restarts below finite.
  // Tasks orphaned during the drops are unmarked and wait for the next phase.
  for (CoroutinePromise* p = first_; p; p = p->next_) p->dropPending_ = p->orphaned();
  // Each drop hands a cancellation to an awaiter, whose code may add and free coroutines:
  // start over after each.
  for (CoroutinePromise* p = first_; p;) {
    if (p->dropPending_) {
      p->dropPending_ = false;
      p->Enter().resume();
      p = first_;
    } else {
      p = p->next_;
    }
  }
}

void CoroutineSystem::OnObjectDeactivated(GameObject& object) {
  // Matches this very object, so routines on a child stop only when the child gets its own call.
  StopRoutinesWhere([&](const RoutineRecord& r) { return &r.owner->gameObject() == &object; });
}

void CoroutineSystem::OnDestroyMarked(Component& component) {
  StopRoutinesWhere([&](const RoutineRecord& r) { return r.owner == &component; });
  ownersDied_ = true;
}

}  // namespace Engine
