#pragma once

#include <memory>
#include <vector>

#include "engine/core/system.h"
#include "engine/tween/tween.h"

namespace Engine {

class Runtime;

// Advances the run's tweens in the tween phase, in creation order, and drops the ended ones.
// An exception from a tween's setter or callback is logged and ends that tween.
class TweenSystem final : public System {
 public:
  explicit TweenSystem(Runtime& runtime) : runtime_(runtime) {}

  Tween Add(TweenCore::Capture capture, float duration, const Object* target);
  std::size_t count() const { return tweens_.size(); }

  void OnTweens() override;

 private:
  Runtime& runtime_;
  std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace Engine
