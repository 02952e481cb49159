/*
 * Forwards chained options to the shared core and does nothing when the handle is empty. The
 * setters are plain writes, which the core reads as it advances.
 */
#include "engine/tween/tween.h"

namespace Engine {

Tween& Tween::SetEase(Ease ease) {
  if (core_) {
    core_->ease = ease;
    // A curve takes precedence in Eased, so it must go for the new ease to count.
    core_->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
  if (core_) core_->curve = std::move(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = seconds;
  return *this;
}

Tween& Tween::SetLoops(int loops) {
  if (core_) core_->loops = loops;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (core_) core_->unscaled = unscaled;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}

}  // namespace Engine
