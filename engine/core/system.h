#pragma once

namespace Engine {

class Component;
class GameObject;

// A part of the engine that works in the frame's phases (input, physics, routines, tasks,
// tweens, animators, camera rig, drawing). The runtime makes each on first use and calls
// the hooks in the fixed frame order; within a phase, systems run in the order they were made.
class System {
 public:
  virtual ~System() = default;

  virtual void OnInput() {}
  virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
  virtual void OnRoutines() {}
  virtual void OnTasks() {}
  virtual void OnTweens() {}
  virtual void OnAnimators() {}
  virtual void OnCameraRig() {}
  virtual void OnRender() {}
  // After destroyed objects are removed.
  virtual void OnEndOfFrame() {}

  // An object stopped being active in the hierarchy.
  virtual void OnObjectDeactivated(GameObject&) {}
  // A component was marked destroyed: it must get nothing more from this system.
  virtual void OnDestroyMarked(Component&) {}
};

}  // namespace Engine
