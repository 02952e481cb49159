#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/system.h"
#include "engine/tasks/coroutine_promise.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tasks/wait_queue.h"

namespace Engine {

class Routine;
class Runtime;

// Resumes the run's coroutines: routines in the routine phase, tasks in the task phase. It
// keeps the started routines by handle and stops them with their owner's object, and it ends
// the pending tasks of destroyed owners as cancelled at the next task phase.
class CoroutineSystem final : public System {
 public:
  // A started routine: its owner and the outermost coroutine of its chain.
  struct RoutineRecord {
    std::uint64_t id = 0;
    const Component* owner = nullptr;
    std::coroutine_handle<> root;
    int running = 0;  // resumptions on the stack
    bool stopped = false;
  };

  explicit CoroutineSystem(Runtime& runtime);
  ~CoroutineSystem() override;

  WaitQueue& Queue(CoroutineKind kind) { return kind == CoroutineKind::Task ? tasks_ : routines_; }

  RoutineHandle StartRoutine(const Component& owner, Routine routine);
  void StopRoutine(const Component& owner, RoutineHandle handle);
  void StopAllRoutines(const Component& owner);
  // Resumes a coroutine of a routine; ends the routine when it finished or was stopped meanwhile.
  void ResumeRoutine(RoutineRecord& record, CoroutinePromise& promise);
  std::size_t routineCount() const { return records_.size(); }
  std::size_t pendingWaits() const { return tasks_.size() + routines_.size(); }

  void OnRoutines() override;
  void OnTasks() override;
  void OnObjectDeactivated(GameObject& object) override;
  void OnDestroyMarked(Component& component) override;

 private:
  friend class CoroutinePromise;
  void Track(CoroutinePromise& promise);
  void Untrack(CoroutinePromise& promise);
  // An owned coroutine was made; one made for an owner already destroyed is ended next phase.
  void NoteOwned(const CoroutinePromise& promise);
  void Stop(RoutineRecord& record);
  void EndIfOver(RoutineRecord& record);
  void DropOrphanedTasks();
  template <class Match>
  void StopRoutinesWhere(Match&& match);

  Runtime& runtime_;
  WaitQueue routines_;
  WaitQueue tasks_;
  CoroutinePromise* first_ = nullptr;  // every live coroutine
  std::unordered_map<std::uint64_t, std::unique_ptr<RoutineRecord>> records_;
  std::uint64_t nextRoutineId_ = 1;
  bool ownersDied_ = false;
};

}  // namespace Engine
