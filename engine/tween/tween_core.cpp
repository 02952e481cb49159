/*
 * Runs one tween's clock: Advance uses up the delay, then turns elapsed time into progress for
 * Apply.
 */
#include "engine/tween/tween_core.h"

namespace Engine {

float TweenCore::Eased(float u) const { return curve ? curve->Evaluate(u) : Evaluate(ease, u); }

void TweenCore::Apply(float u) {
  // Captured once, so later loops start from the same value.
  if (!apply_) apply_ = capture_();
  apply_(Eased(u));
  if (onUpdate) onUpdate();
}

void TweenCore::Complete() {
  // Set first, so a Kill from inside onComplete returns early.
  state_ = State::Completed;
  if (onComplete) onComplete();
}

void TweenCore::Advance(const TimeState& time) {
  if (state_ != State::Active || time.frameCount <= frame_) return;
  if (TargetGone()) {
    state_ = State::Killed;
    return;
  }
  float step = unscaled ? time.unscaledDeltaTime : time.deltaTime;
  if (delay > 0.0f) {
    delay -= step;
    if (delay > 0.0f) return;
    // With delay 0.1 and step 0.25, delay becomes -0.15 and the tween moves on by 0.15.
    step = -delay;  // what is left of the frame after the delay
  }
  elapsed_ += step;
  if (duration_ > 0.0f && elapsed_ < duration_) {
    Apply(elapsed_ / duration_);
    return;
  }
  Apply(1.0f);
  // Overshoot carries over: duration 1 and elapsed 1.2 start the next loop at 0.2.
  if (loops < 0 || ++loopsDone_ < loops) {
    // Another loop from the start value.
    elapsed_ = duration_ > 0.0f ? elapsed_ - duration_ : 0.0f;
    return;
  }
  Complete();
}

void TweenCore::Kill(bool complete) {
  if (state_ != State::Active) return;
  if (complete && !TargetGone()) {
    Apply(1.0f);
    Complete();
    return;
  }
  state_ = State::Killed;
}

}  // namespace Engine
