#pragma once

#include "engine/core/component.h"
#include "engine/tasks/routine_handle.h"

namespace Engine {

class Routine;

// A component with an on/off switch: a disabled behaviour gets no updates and no events.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  // Sends OnEnable or OnDisable when the switch changes on an active object.
  void SetEnabled(bool value);

  // Per-object routines (engine/tasks/routine.h): started at once, resumed each frame in the
  // routine phase, stopped by handle, all at once, or when the object is deactivated or
  // destroyed. Disabling the behaviour does not stop them.
  RoutineHandle StartRoutine(Routine routine);
  // Idempotent; a routine started on another component is left alone.
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  bool enabledSelf() const override { return enabled_; }

 private:
  bool enabled_ = true;
};

}  // namespace Engine
