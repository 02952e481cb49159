#pragma once

#include <vector>

#include "engine/input/input_backend.h"

namespace Engine {

// The window's pointer as the first touch: the window queues what the mouse (or a touch
// screen, which SDL reports as the mouse) did since the last frame, and the input system
// takes it all in the next input phase.
class WindowInput final : public InputBackend {
 public:
  void Queue(PointerInput input) { queued_.push_back(input); }
  void Poll(double unscaledTime, int frameCount, std::vector<PointerInput>& due) override;

 private:
  std::vector<PointerInput> queued_;
};

}  // namespace Engine
