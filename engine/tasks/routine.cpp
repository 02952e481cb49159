/*
 * Passes control along a chain of awaited routines: a finished one continues its parent, and a
 * woken one goes through the system. All share one record, so its count and stopped flag govern
 * the whole chain.
 */
#include "engine/tasks/routine.h"

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"
#include "engine/diagnostics/debug.h"

namespace Engine {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Exception in routine: ") + e.what());
  } catch (...) {
    Debug::LogError("Exception in routine: unknown exception");
  }
  // Stops the whole chain: Finish() then resumes no parent, and the exception does not reach the
  // awaiting routine.
  record_->stopped = true;
}

std::coroutine_handle<> Routine::promise_type::Enter() {
  if (!record_->stopped && OwnerAlive()) return handle();
  record_->stopped = true;
  // Resuming the no-op coroutine returns at once to ResumeRoutine(), which sees the stopped flag
  // and ends the routine.
  return std::noop_coroutine();
}

void Routine::promise_type::Wake() { system()->ResumeRoutine(*record_, *this); }

std::coroutine_handle<> Routine::promise_type::Finish() {
  if (parent_ && !record_->stopped) return parent_->Enter();
  return std::noop_coroutine();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return Runtime::Current().GetSystem<CoroutineSystem>().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (CoroutineSystem* system = Runtime::Current().FindSystem<CoroutineSystem>()) system->StopRoutine(*this, handle);
}

void Behaviour::StopAllRoutines() {
  if (CoroutineSystem* system = Runtime::Current().FindSystem<CoroutineSystem>()) system->StopAllRoutines(*this);
}

}  // namespace Engine
