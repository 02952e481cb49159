#pragma once

#include <vector>

#include "engine/input/pointer_input.h"

namespace Engine {

// A source of pointer input (a script, a window). Each frame the input system asks it for the
// changes that are due by this frame's unscaled time and frame number, in order.
class InputBackend {
 public:
  virtual ~InputBackend() = default;
  virtual void Poll(double unscaledTime, int frameCount, std::vector<PointerInput>& due) = 0;
};

}  // namespace Engine
