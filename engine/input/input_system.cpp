/*
 * Turns queued backend input into per-frame pointer state. OnInput clears the one-frame flags,
 * queues newly due inputs behind those left over, and applies them until one has to wait. A press,
 * release and press arriving together therefore show as down, up and down over three frames.
 */
#include "engine/input/input_system.h"

#include "engine/core/runtime.h"

namespace Engine {

InputSystem::InputSystem(Runtime& runtime) : runtime_(runtime) {}

void InputSystem::OnInput() {
  down_ = false;
  up_ = false;
  // Saved before any input is applied, so delta() spans all of this frame's moves.
  previousPosition_ = position_;
  if (backend_) {
    polled_.clear();
    const TimeState& time = runtime_.time();
    backend_->Poll(time.unscaledTime, time.frameCount, polled_);
    waiting_.insert(waiting_.end(), polled_.begin(), polled_.end());
  }
  while (!waiting_.empty() && Apply(waiting_.front())) waiting_.pop_front();
}

bool InputSystem::Apply(const PointerInput& input) {
  const bool changedThisFrame = down_ || up_;
  switch (input.action) {
    case PointerAction::Press:
      if (held_) break;  // already down: only the position counts
      if (changedThisFrame) return false;
      held_ = true;
      down_ = true;
      previousPosition_ = input.position;  // a touch starts where it lands: no jump
      break;
    case PointerAction::Release:
      // A release with nothing held reports no button change but still moves the pointer.
      if (!held_) break;
      if (changedThisFrame) return false;
      held_ = false;
      up_ = true;
      break;
    case PointerAction::Move:
      break;
  }
  position_ = input.position;
  return true;
}

}  // namespace Engine
