#include "engine/animation/animator_system.h"

#include "engine/core/time.h"

namespace Engine {

void AnimatorSystem::OnAnimators() {
  const float deltaTime = Time::deltaTime();
  animators_.ForEachLive([deltaTime](Animator& animator) { animator.Advance(deltaTime); });
}

}  // namespace Engine
