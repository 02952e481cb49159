#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "engine/diagnostics/debug.h"

namespace Engine {

void AnimatorController::AddState(AnimationClip clip) {
  if (HasState(clip.name())) {
    Debug::LogWarning("Animator controller \"" + name_ + "\" already has a state \"" + clip.name() + "\"");
    return;
  }
  clips_.push_back(std::move(clip));
}

const AnimationClip* AnimatorController::FindClip(std::string_view stateName) const {
  const auto it = std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.name() == stateName; });
  return it == clips_.end() ? nullptr : &*it;
}

}  // namespace Engine
