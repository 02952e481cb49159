/*
 * Gives static access to the current run's screen size and density; a refused value is logged and
 * leaves the old one in place.
 */
#include "engine/platform/screen.h"

#include "engine/diagnostics/debug.h"
#include "engine/platform/platform_system.h"

namespace Engine {

int Screen::width() { return PlatformSystem::Current().screenWidth; }
int Screen::height() { return PlatformSystem::Current().screenHeight; }
float Screen::dpi() { return PlatformSystem::Current().screenDpi; }

void Screen::SetResolution(int width, int height) {
  // One bad side refuses both, so 1080 x 0 changes neither width nor height.
  if (width <= 0 || height <= 0) {
    Debug::LogError("Screen size " + std::to_string(width) + " x " + std::to_string(height) + " refused");
    return;
  }
  PlatformSystem::Current().screenWidth = width;
  PlatformSystem::Current().screenHeight = height;
}

void Screen::SetDpi(float dpi) {
  // Written as a negation so that NaN, which compares false, is refused along with zero and
  // negatives.
  if (!(dpi > 0.0f)) {
    Debug::LogError("Screen density " + std::to_string(dpi) + " refused");
    return;
  }
  PlatformSystem::Current().screenDpi = dpi;
}

}  // namespace Engine
