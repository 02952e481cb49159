#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/math/color.h"
#include "engine/ui/rect.h"

namespace Engine {

// Draws UTF-8 labels with SDL_ttf in a font that has the game's glyphs (Chinese included):
// WenQuanYi Micro Hei, else DejaVu Sans. Each label is wrapped to its rectangle's width and
// centred in it. Rendered labels are kept (in white, tinted when drawn) while they are drawn
// every frame, so an unchanged label costs one copy per frame, and so does one that fades.
class TextPainter {
 public:
  explicit TextPainter(SDL_Renderer& renderer);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // False (with one error line at start) when no font could be opened; labels are then skipped.
  bool hasFont() const { return !fontPath_.empty(); }
  // `screenRect` in pixels with the origin at the bottom left, of a screen `screenHeight` tall.
  void Draw(const std::string& text, int pixelSize, Color color, Rect screenRect, int screenHeight);
  // Forgets the labels not drawn since the previous call.
  void EndFrame();

 private:
  struct Texture {
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture{nullptr, SDL_DestroyTexture};
    int width = 0;
    int height = 0;
    bool used = true;
  };
  using Key = std::tuple<std::string, int, int>;  // text, size, wrap width
  TTF_Font* Font(int pixelSize);
  Texture Render(const Key& key);

  SDL_Renderer& renderer_;
  std::string fontPath_;
  std::map<int, std::unique_ptr<TTF_Font, void (*)(TTF_Font*)>> fonts_;
  std::map<Key, Texture> textures_;
};

}  // namespace Engine
