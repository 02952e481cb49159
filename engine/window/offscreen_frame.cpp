/*
 * Puts an SDL software renderer on a 32-bit surface, so that what is drawn lands in memory which
 * PixelAt and SavePng read.
 */
#include "engine/window/offscreen_frame.h"

#include <SDL2/SDL_image.h>

#include "engine/diagnostics/debug.h"

namespace Engine {

// The surface is declared before the renderer, so the renderer drawing into it is destroyed first.
OffscreenFrame::OffscreenFrame(int width, int height)
    : width_(width),
      height_(height),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface),
      renderer_(nullptr, SDL_DestroyRenderer) {
  if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) Debug::LogError(std::string("Offscreen drawing unavailable: ") + SDL_GetError());
}

std::array<Uint8, 4> OffscreenFrame::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 255};
  // Rows are pitch bytes apart, which may be more than four times the width, so the row is found
  // in bytes before indexing pixels.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  std::array<Uint8, 4> rgba{};
  SDL_GetRGBA(pixel, surface_->format, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
  return rgba;
}

bool OffscreenFrame::SavePng(const std::string& path) const {
  if (surface_ && IMG_SavePNG(surface_.get(), path.c_str()) == 0) return true;
  Debug::LogError("Screenshot " + path + " not written: " + IMG_GetError());
  return false;
}

}  // namespace Engine
