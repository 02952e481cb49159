#pragma once

#include <string_view>

#include "engine/math/vector2.h"

namespace Engine {

// Static access to the current run's pointer state. Button 0 is the first touch; other
// buttons never report anything.
class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels, origin at the bottom left of the screen.
  static Vector2 mousePosition();
  // "Mouse X" and "Mouse Y": the pointer's movement since the previous frame, 0.1 per pixel.
  // Any other name logs an error and gives 0.
  static float GetAxis(std::string_view axisName);
};

}  // namespace Engine
