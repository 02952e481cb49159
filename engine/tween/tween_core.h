#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/animation_curve.h"
#include "engine/tween/ease.h"

namespace Engine {

// One running tween: its options, its target's liveness and how it applies progress. The
// start value is read when the tween first moves (after its delay); it moves from the frame
// after it was made, in creation order.
class TweenCore {
 public:
  // Reads the start value and returns what applies an eased progress (0 = start, 1 = end).
  using Capture = std::function<std::function<void(float)>()>;

  TweenCore(Capture capture, float duration, std::shared_ptr<const ObjectHandle> target, int frame)
      : capture_(std::move(capture)), duration_(duration), target_(std::move(target)), frame_(frame) {}

  bool active() const { return state_ == State::Active; }
  bool completed() const { return state_ == State::Completed; }

  Ease ease = kDefaultEase;
  std::optional<AnimationCurve> curve;  // replaces the ease when set
  float delay = 0.0f;
  int loops = 1;  // -1 repeats forever
  bool unscaled = false;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  // One frame's advance; a target gone ends it silently.
  void Advance(const TimeState& time);
  // Stops the tween; with `complete`, it first takes its end value and calls OnComplete.
  void Kill(bool complete);

 private:
  enum class State { Active, Completed, Killed };
  bool TargetGone() const { return target_ && !target_->alive; }
  float Eased(float u) const;
  void Apply(float u);
  void Complete();

  Capture capture_;
  std::function<void(float)> apply_;
  float duration_;
  std::shared_ptr<const ObjectHandle> target_;  // null for targets that are not scene objects
  int frame_;                                   // the frame it was made in
  float elapsed_ = 0.0f;
  int loopsDone_ = 0;
  State state_ = State::Active;
};

}  // namespace Engine
