#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <memory>
#include <string>

namespace Engine {

// A picture in memory that a frame is drawn into with SDL's software renderer: no display,
// no video driver needed. It can be written as a PNG and read back pixel by pixel.
class OffscreenFrame {
 public:
  OffscreenFrame(int width, int height);

  // Null when SDL could not make the surface (then the frame is never drawn).
  SDL_Renderer* renderer() const { return renderer_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA of the pixel at (x, y) from the top left; black outside the picture.
  std::array<Uint8, 4> PixelAt(int x, int y) const;
  // False, with an error line, when the file cannot be written.
  bool SavePng(const std::string& path) const;

 private:
  int width_;
  int height_;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_;
};

}  // namespace Engine
