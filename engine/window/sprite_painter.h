#pragma once

#include <SDL2/SDL.h>

#include "engine/math/color.h"
#include "engine/ui/rect.h"
#include "engine/ui/sprite_shape.h"
#include "engine/window/draw_list.h"
#include "engine/window/text_painter.h"

namespace Engine {

// Draws a sprite's shapes into a rectangle of the screen: shapes go to the draw list, and the
// list is submitted before each text part so that words lie over the shapes before them.
class SpritePainter {
 public:
  SpritePainter(SDL_Renderer& renderer, TextPainter& text, DrawList& list, int screenHeight)
      : renderer_(renderer), text_(text), list_(list), screenHeight_(screenHeight) {}

  // `rect` in screen pixels (origin at the bottom left); every part's colour times `tint`.
  void Draw(const SpriteShape& sprite, Rect rect, Color tint);

 private:
  void AddPart(const ShapePart& part, Rect rect, Color color);

  SDL_Renderer& renderer_;
  TextPainter& text_;
  DrawList& list_;
  int screenHeight_;
};

}  // namespace Engine
