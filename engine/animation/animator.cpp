#include "engine/animation/animator.h"

#include <algorithm>
#include <utility>

#include "engine/animation/cyclic_crossings.h"
#include "engine/animation/animator_system.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/data/declaration.h"
#include "engine/data/method_call.h"
#include "engine/diagnostics/debug.h"

namespace Engine {
namespace {

const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

// Files name the controller asset by path.
const Declaration<Animator> declaration = Declaration<Animator>("Animator")
                                              .Property("controller", &Animator::runtimeAnimatorController,
                                                        &Animator::SetRuntimeAnimatorController)
                                              .Property("speed", &Animator::speed, &Animator::SetSpeed);

}  // namespace

void Animator::Awake() { Runtime::Current().GetSystem<AnimatorSystem>().animators().Add(*this); }

void Animator::OnDestroy() { Runtime::Current().GetSystem<AnimatorSystem>().animators().Remove(*this); }

void Animator::SetRuntimeAnimatorController(const AnimatorController* controller) {
  controller_ = controller;
  clip_ = nullptr;
  transitionDuration_ = 0.0f;
  if (controller_ && controller_->defaultState()) Enter(*controller_->defaultState(), 0.0f);
}

void Animator::SetSpeed(float speed) { speed_ = std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f; }

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
  if (layer != -1 && layer != 0) {
    Debug::LogWarning(Describe() + " has no layer " + std::to_string(layer));
    return;
  }
  const AnimationClip* target = controller_ ? controller_->FindClip(stateName) : nullptr;
  if (!target) {
    Debug::LogWarning(Describe() + " has no state \"" + std::string(stateName) + "\"");
    return;
  }
  const bool hasOffset = !std::isnan(normalizedTimeOffset);
  if (target == clip_ && !hasOffset) return;  // already playing: it continues
  const float fraction = std::isfinite(normalizedTransitionDuration) ? std::max(normalizedTransitionDuration, 0.0f) : 0.0f;
  transitionDuration_ = clip_ ? fraction * clip_->length() : 0.0f;
  transitionElapsed_ = 0.0f;
  const float offset = hasOffset && std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0.0f;
  Enter(*target, offset * target->length());
}

void Animator::Enter(const AnimationClip& clip, float startTime) {
  clip_ = &clip;
  stateTime_ = clip.isLooping() ? std::max(startTime, 0.0f) : std::clamp(startTime, 0.0f, clip.length());
  entryPending_ = true;
  ++generation_;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!clip_ || layer != 0) return {};
  const float normalized = clip_->length() > 0.0f ? stateTime_ / clip_->length() : 1.0f;
  return {clip_->name(), clip_->length(), clip_->isLooping(), normalized};
}

const std::string& Animator::currentStateName() const { return clip_ ? clip_->name() : EmptyName(); }

float Animator::transitionWeight() const {
  return isInTransition() ? transitionElapsed_ / transitionDuration_ : 1.0f;
}

void Animator::Advance(float deltaTime) {
  if (!clip_) return;
  const float delta = std::max(deltaTime * speed_, 0.0f);
  if (isInTransition()) transitionElapsed_ = std::min(transitionElapsed_ + delta, transitionDuration_);
  const float from = stateTime_;
  const bool includeFrom = std::exchange(entryPending_, false);
  const bool loops = clip_->isLooping() && clip_->length() > 0.0f;
  stateTime_ = loops ? from + delta : std::min(from + delta, clip_->length());
  if (stateTime_ > from || includeFrom) FireEvents(from, stateTime_, includeFrom);
}

void Animator::FireEvents(float from, float to, bool includeFrom) {
  const AnimationClip& clip = *clip_;
  const std::uint64_t generation = generation_;
  const Ref<Animator> self(this);  // an event may destroy the animator at once
  const float period = clip.isLooping() ? clip.length() : 0.0f;
  ForEachCrossing(
      clip.events(), [](const AnimationEvent& e) { return e.time; }, from, to, includeFrom, period,
      [&](const AnimationEvent& event) {
        Dispatch(event, clip);
        return self && StillPlaying(generation);
      });
}

bool Animator::StillPlaying(std::uint64_t generation) const {
  return alive() && isActiveAndEnabled() && generation == generation_;
}

void Animator::Dispatch(const AnimationEvent& event, const AnimationClip& clip) {
  const std::string objectName = gameObject().name();
  if (CallMethodOnComponents(gameObject(), event.functionName) == 0)
    Debug::LogWarning("Animation event \"" + event.functionName + "\" of clip \"" + clip.name() + "\" on \"" + objectName +
                      "\" has no receiver");
}

std::string Animator::Describe() const { return "Animator on \"" + gameObject().name() + "\""; }

}  // namespace Engine
