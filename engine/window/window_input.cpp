/*
 * Appends the queued inputs to the caller's list in order, then empties the queue.
 */
#include "engine/window/window_input.h"

namespace Engine {

void WindowInput::Poll(double, int, std::vector<PointerInput>& due) {
  due.insert(due.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

}  // namespace Engine
