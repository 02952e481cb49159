/*
 * Keeps the running tweens and advances each one present when the pass starts.
 */
#include "engine/tween/tween_system.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/diagnostics/debug.h"

namespace Engine {

Tween TweenSystem::Add(TweenCore::Capture capture, float duration, const Object* target) {
  auto core = std::make_shared<TweenCore>(std::move(capture), duration, target ? target->handle() : nullptr,
                                          runtime_.time().frameCount);
  tweens_.push_back(core);
  return Tween(std::move(core));
}

void TweenSystem::OnTweens() {
  const TimeState& time = runtime_.time();
  // Indexing: callbacks start new tweens, which wait for the next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copied pointer, not a reference, since a callback that calls Add may reallocate the
    // vector.
    const std::shared_ptr<TweenCore> tween = tweens_[i];
    try {
      tween->Advance(time);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Exception in tween: ") + e.what());
      // This has no effect if onComplete threw, as the tween is then already Completed.
      tween->Kill(false);
    }
  }
  // Erasing waits until after the loop so that indexes stay valid.
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !t->active(); });
}

}  // namespace Engine
