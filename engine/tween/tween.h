#pragma once

#include <functional>
#include <memory>

#include "engine/math/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_core.h"

namespace Engine {

// A handle to a tween, possibly empty. Options set right after the tween is made apply from
// its first advance, in the next frame. Every call is safe on an empty, finished or killed tween.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  bool IsActive() const { return core_ && core_->active(); }
  bool IsComplete() const { return core_ && core_->completed(); }

  Tween& SetEase(Ease ease);
  // A keyframe curve over 0..1: value = from + (to - from) * curve(u).
  Tween& SetEase(AnimationCurve curve);
  Tween& SetDelay(float seconds);
  // How many times it runs; -1 repeats forever. Each loop starts again from the start value.
  Tween& SetLoops(int loops);
  // Real time instead of scaled time.
  Tween& SetUnscaled(bool unscaled = true);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);

  // Stops it; OnComplete runs only with `complete`, after the end value is applied.
  void Kill(bool complete = false);

 private:
  std::shared_ptr<TweenCore> core_;
};

}  // namespace Engine
