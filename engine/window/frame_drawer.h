#pragma once

#include <SDL2/SDL.h>

#include "engine/window/ad_overlay.h"
#include "engine/window/text_painter.h"
#include "engine/window/world_raster.h"

namespace Engine {

// Draws one frame of the current run onto an SDL renderer: a background, what the main
// camera sees (see WorldDrawer, drawn with a depth buffer by WorldRaster), the world's sprite
// pictures (the words of pop-ups) over it, then the screen canvases (see CanvasDrawer), then the
// stand-in ads (see AdOverlay). The run's screen
// size is the renderer's output size: call UseScreenSize when it changes, before stepping.
class FrameDrawer {
 public:
  explicit FrameDrawer(SDL_Renderer& renderer);

  // Gives the screen and the cameras the drawing's size in pixels.
  static void UseScreenSize(int width, int height);
  void Draw();
  // The world alone: the background, what the main camera sees and the world's pictures over
  // it; false (nothing drawn) without a main camera.
  bool DrawWorld();
  AdOverlay& ads() { return ads_; }

 private:
  SDL_Renderer& renderer_;
  TextPainter text_;
  WorldRaster world_;  // kept, so its buffers and texture are made once
  AdOverlay ads_;
};

}  // namespace Engine
