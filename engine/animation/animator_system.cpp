/*
 * Reads both frame times once, then advances each live animator by the one its update mode picks.
 */
#include "engine/animation/animator_system.h"

#include "engine/core/time.h"

namespace Engine {

void AnimatorSystem::OnAnimators() {
  const float deltaTime = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
  animators_.ForEachLive([deltaTime, unscaled](Animator& animator) {
    animator.Advance(animator.updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : deltaTime);
  });
}

}  // namespace Engine
