#pragma once

#include <SDL2/SDL.h>

#include "engine/window/draw_list.h"
#include "engine/window/text_painter.h"

namespace Engine {

class Image;

// Draws the screen-space canvases over the world, lowest sortingOrder first and, inside a
// canvas, in depth-first pre-order (so what the pointer hits first is drawn last): an image whose
// sprite has a picture ("Sprites/<name>", not filled, not under a mask) as that picture's shapes,
// any other image as a rectangle in its colour cut to its fill amount, and labels through the
// text painter.
class CanvasDrawer {
 public:
  CanvasDrawer(SDL_Renderer& renderer, TextPainter& text, int screenHeight);

  void Draw();
  // The shape of an image: the whole rectangle, or its filled part for a filled image.
  static void AddImage(const Image& image, Rect rect, DrawList& list);

 private:
  SDL_Renderer& renderer_;
  TextPainter& text_;
  int screenHeight_;
  DrawList list_;
};

}  // namespace Engine
