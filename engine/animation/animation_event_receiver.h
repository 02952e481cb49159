#pragma once

#include <string>

namespace Engine {

// Implemented by a component that answers animation events on its object: the animator calls
// OnAnimationEvent with the event's method name on every receiver of its object, in component
// order. Returns whether the component has a method of that name.
class AnimationEventReceiver {
 public:
  virtual bool OnAnimationEvent(const std::string& method) = 0;

 protected:
  ~AnimationEventReceiver() = default;
};

}  // namespace Engine
