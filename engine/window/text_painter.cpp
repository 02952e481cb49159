/*
 * Draws labels from a cache of textures keyed by text, size and wrap width. On a miss, Render
 * makes the texture with a font that Font opens once per size, and Draw then tints and copies it.
 * EndFrame belongs after a frame's draws, since it drops each label not marked as used. Without a
 * font path Draw does nothing.
 */
#include "engine/window/text_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <utility>

#include "engine/diagnostics/debug.h"

namespace Engine {
namespace {

// Tried in this order; the first that exists is used.
constexpr std::array<const char*, 2> FontFiles{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                               "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

Uint8 Byte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

TextPainter::TextPainter(SDL_Renderer& renderer) : renderer_(renderer) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Debug::LogError(std::string("Fonts unavailable: ") + TTF_GetError());
    return;
  }
  std::error_code error;
  for (const char* file : FontFiles)
    if (std::filesystem::is_regular_file(file, error)) {
      fontPath_ = file;
      return;
    }
  Debug::LogError("No font found for labels (install fonts-wqy-microhei); text is not drawn");
}

TextPainter::~TextPainter() {
  // The renderer must still exist here, because destroying it frees its textures as well.
  textures_.clear();
  fonts_.clear();
}

TTF_Font* TextPainter::Font(int pixelSize) {
  auto found = fonts_.find(pixelSize);
  if (found == fonts_.end()) {
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    // The null font is cached too, so a size that fails is reported once and not tried again.
    if (!font) Debug::LogError("Font " + fontPath_ + " does not open: " + TTF_GetError());
    found = fonts_.emplace(pixelSize, std::unique_ptr<TTF_Font, void (*)(TTF_Font*)>(font, TTF_CloseFont)).first;
  }
  return found->second.get();
}

TextPainter::Texture TextPainter::Render(const Key& key) {
  Texture result;
  TTF_Font* font = Font(std::get<1>(key));
  if (!font) return result;
  // White text takes on exactly the colour it is later multiplied by.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, std::get<0>(key).c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::get<2>(key)));
  if (!surface) return result;
  result.texture.reset(SDL_CreateTextureFromSurface(&renderer_, surface));
  result.width = surface->w;
  result.height = surface->h;
  SDL_FreeSurface(surface);
  return result;
}

void TextPainter::Draw(const std::string& text, int pixelSize, Color color, Rect screenRect, int screenHeight) {
  if (!hasFont() || text.empty() || pixelSize < 1) return;
  // At least 1, because SDL_ttf takes 0 as breaking only at newlines.
  const int wrap = std::max(1, static_cast<int>(std::lround(screenRect.width)));
  Key key{text, pixelSize, wrap};
  auto found = textures_.find(key);
  // A failed render is kept as well, which avoids a new attempt each frame while the label is
  // still drawn.
  if (found == textures_.end()) found = textures_.emplace(key, Render(key)).first;
  Texture& label = found->second;
  label.used = true;
  if (!label.texture) return;
  SDL_SetTextureColorMod(label.texture.get(), Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(label.texture.get(), Byte(color.a));
  const Vector2 centre = screenRect.center();
  // SDL's y runs down from the top. On a 600 pixel screen, a 20 pixel label centred at height 100
  // gets its top at 490.
  const SDL_FRect target{centre.x - label.width / 2.0f, static_cast<float>(screenHeight) - centre.y - label.height / 2.0f,
                         static_cast<float>(label.width), static_cast<float>(label.height)};
  SDL_RenderCopyF(&renderer_, label.texture.get(), nullptr, &target);
}

void TextPainter::EndFrame() {
  // Clearing the mark while testing it means a label must be drawn again before the next call to
  // survive.
  for (auto entry = textures_.begin(); entry != textures_.end();)
    entry = std::exchange(entry->second.used, false) ? std::next(entry) : textures_.erase(entry);
}

}  // namespace Engine
