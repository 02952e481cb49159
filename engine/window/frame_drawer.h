#pragma once

#include <SDL2/SDL.h>

#include "engine/window/ad_overlay.h"
#include "engine/window/text_painter.h"

namespace Engine {

// Draws one frame of the current run onto an SDL renderer: a background, what the main
// camera sees (see WorldDrawer), then the screen canvases (see CanvasDrawer), then the
// stand-in ads (see AdOverlay). The run's screen
// size is the renderer's output size: call UseScreenSize when it changes, before stepping.
class FrameDrawer {
 public:
  explicit FrameDrawer(SDL_Renderer& renderer);

  // Gives the screen and the cameras the drawing's size in pixels.
  static void UseScreenSize(int width, int height);
  void Draw();
  AdOverlay& ads() { return ads_; }

 private:
  SDL_Renderer& renderer_;
  TextPainter text_;
  AdOverlay ads_;
};

}  // namespace Engine
