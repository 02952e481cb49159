#pragma once

#include "engine/animation/animator.h"
#include "engine/core/system.h"
#include "engine/rendering/component_roster.h"

namespace Engine {

class Runtime;

// Advances every live animator in the frame's animator phase, in scaled time (or unscaled,
// as the animator's update mode says).
class AnimatorSystem final : public System {
 public:
  explicit AnimatorSystem(Runtime&) {}

  ComponentRoster<Animator>& animators() { return animators_; }
  void OnAnimators() override;

 private:
  ComponentRoster<Animator> animators_;
};

}  // namespace Engine
