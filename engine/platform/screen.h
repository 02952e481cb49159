#pragma once

namespace Engine {

// Static access to the current run's screen: size in pixels and density in dots per inch.
class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace Engine
