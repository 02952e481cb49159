#pragma once

#include <SDL2/SDL.h>

#include <optional>

#include "engine/input/pointer_input.h"
#include "engine/ui/rect.h"
#include "engine/window/text_painter.h"

namespace Engine {

// The stand-in ads as a person would see them, over everything else: a full-screen ad as a
// dark screen naming its format, with a close control in its top-right corner once it has
// shown for CloseDelay seconds (a press on it closes the ad); banners as a strip at the bottom of the screen and medium
// rectangles as a 300 x 250 box above it, each a placeholder box marked "Ad". It shows the
// simulated ad service only; real services draw themselves.
class AdOverlay {
 public:
  static constexpr float CloseDelay = 2.0f;  // seconds of unscaled time

  void Draw(SDL_Renderer& renderer, TextPainter& text, int width, int height);
  // Whether a full-screen ad takes the pointer (it covers the game); a press on its close
  // control closes it. Screen pixels, origin at the bottom left, as drawn last.
  bool TakesPointer(const PointerInput& input);

 private:
  std::optional<double> shownSince_;  // unscaled time the current full-screen ad came up
  std::optional<Rect> close_;         // the close control, once shown
};

}  // namespace Engine
