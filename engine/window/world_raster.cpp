/*
 * Collects screen triangles and rasterizes them on the CPU into a pixel array with a matching
 * depth key per pixel. A frame runs Begin, the Add calls, Draw, then Submit: Begin fixes the size
 * that AddTriangle flips y with, Draw allocates and fills the arrays, and Submit uploads them.
 * Keys grow towards the camera, so the larger one wins.
 */
#include "engine/window/world_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/math/mathf.h"

namespace Engine {
namespace {

// Clamping first keeps an overbright value from spilling into the neighbouring byte when packed.
// 0.5 becomes 127.5 and rounds to 128.
std::uint32_t Channel(float value) { return static_cast<std::uint32_t>(std::lround(Mathf::Clamp01(value) * 255.0f)); }

std::uint32_t Packed(Color color) {
  return Channel(color.a) << 24 | Channel(color.r) << 16 | Channel(color.g) << 8 | Channel(color.b);
}

// `source` (its alpha in the top byte) over `target`; the result is opaque.
std::uint32_t Over(std::uint32_t source, std::uint32_t target) {
  const std::uint32_t alpha = source >> 24, rest = 255 - alpha;
  std::uint32_t out = 0xFF000000u;
  for (const int shift : {0, 8, 16}) {
    // Adding 127 rounds to the nearest whole value: 200 at alpha 128 over 100 gives (25600 + 12700
    // + 127) / 255 = 150.
    const std::uint32_t mixed = (((source >> shift) & 0xFF) * alpha + ((target >> shift) & 0xFF) * rest + 127) / 255;
    out |= mixed << shift;
  }
  return out;
}

}  // namespace

void WorldRaster::Begin(int width, int height, bool perspective) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  perspective_ = perspective;
  opaque_.clear();
  seeThrough_.clear();
}

void WorldRaster::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Color color) {
  if (color.a <= 0.0f) return;
  Triangle triangle{};
  const Vector3 corners[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    triangle.x[i] = corners[i].x;
    triangle.y[i] = static_cast<float>(height_) - corners[i].y;
    // Depths 2 and 4 give keys 0.5 and 0.25 in perspective, or -2 and -4 otherwise, so nearer is
    // larger either way. The limit avoids dividing by zero.
    triangle.key[i] = perspective_ ? 1.0f / std::max(corners[i].z, 1e-6f) : -corners[i].z;
  }
  // The list is chosen by the packed alpha, so 0.999 rounds to 255 and counts as opaque.
  triangle.color = Packed(color);
  triangle.depth = (a.z + b.z + c.z) / 3.0f;
  ((triangle.color >> 24) == 255 ? opaque_ : seeThrough_).push_back(triangle);
}

template <bool Blend>
void WorldRaster::Fill(const Triangle& t) {
  int order[3] = {0, 1, 2};
  // Sorts indexes only, from top to bottom; the key plane below uses the corners in their given
  // order.
  std::sort(order, order + 3, [&](int i, int j) { return t.y[i] < t.y[j]; });
  const float x0 = t.x[order[0]], y0 = t.y[order[0]], x1 = t.x[order[1]], y1 = t.y[order[1]];
  const float x2 = t.x[order[2]], y2 = t.y[order[2]];
  // The depth key as a plane over the screen.
  const float ex1 = t.x[1] - t.x[0], ey1 = t.y[1] - t.y[0], ek1 = t.key[1] - t.key[0];
  const float ex2 = t.x[2] - t.x[0], ey2 = t.y[2] - t.y[0], ek2 = t.key[2] - t.key[0];
  const float det = ex1 * ey2 - ex2 * ey1;
  // The determinant is twice the signed area; near zero no plane can be fitted, and a flat
  // triangle covers no rows.
  if (std::abs(det) < 1e-6f || y2 - y0 <= 0.0f) return;
  const float keyDx = (ek1 * ey2 - ek2 * ey1) / det, keyDy = (ek2 * ex1 - ek1 * ex2) / det;
  // Pixels whose centres lie inside, so triangles that share an edge share no pixel.
  const int rowFrom = std::max(0, static_cast<int>(std::ceil(y0 - 0.5f)));
  // The end row is excluded: from y 2.5 to 5.5 the rows are 2, 3 and 4, and a neighbour starting
  // at 5.5 takes row 5.
  const int rowTo = std::min(height_, static_cast<int>(std::ceil(y2 - 0.5f)));
  const float longSlope = (x2 - x0) / (y2 - y0);
  for (int row = rowFrom; row < rowTo; ++row) {
    const float y = static_cast<float>(row) + 0.5f;
    const float along = x0 + (y - y0) * longSlope;
    const float across = y < y1 ? (y1 > y0 ? x0 + (y - y0) * (x1 - x0) / (y1 - y0) : x1)
                                : (y2 > y1 ? x1 + (y - y1) * (x2 - x1) / (y2 - y1) : x1);
    const auto [left, right] = std::minmax(along, across);
    const int from = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
    const int to = std::min(width_, static_cast<int>(std::ceil(right - 0.5f)));
    if (from >= to) continue;
    const float first = t.key[0] + (static_cast<float>(from) + 0.5f - t.x[0]) * keyDx + (y - t.y[0]) * keyDy;
    std::uint32_t* pixel = pixels_.data() + static_cast<std::size_t>(row) * width_ + from;
    float* keys = keys_.data() + static_cast<std::size_t>(row) * width_ + from;
    const int count = to - from;
    if constexpr (Blend) {
      // Tests the key without storing it, so a see-through triangle does not hide later ones.
      for (int i = 0; i < count; ++i)
        if (first + static_cast<float>(i) * keyDx >= keys[i]) pixel[i] = Over(t.color, pixel[i]);
    } else {
      // Without branches, so the compiler can do several pixels at a time.
      for (int i = 0; i < count; ++i) {
        const float key = first + static_cast<float>(i) * keyDx;
        const bool nearer = key >= keys[i];
        keys[i] = nearer ? key : keys[i];
        pixel[i] = nearer ? t.color : pixel[i];
      }
    }
  }
}

void WorldRaster::Draw(Color background) {
  const std::size_t count = static_cast<std::size_t>(width_) * height_;
  pixels_.assign(count, Packed(background.WithAlpha(1.0f)));
  // Minus infinity lets the first triangle at any pixel win.
  keys_.assign(count, -std::numeric_limits<float>::infinity());
  for (const Triangle& triangle : opaque_) Fill<false>(triangle);
  std::stable_sort(seeThrough_.begin(), seeThrough_.end(), [](const Triangle& a, const Triangle& b) { return a.depth > b.depth; });
  for (const Triangle& triangle : seeThrough_) Fill<true>(triangle);
}

// Expects Draw to have run since the last Begin, because the upload reads `width_` by `height_`
// pixels.
void WorldRaster::Submit(SDL_Renderer& renderer) {
  if (width_ <= 0 || height_ <= 0) return;
  // The texture is kept between frames and remade only when the size changes. After a failed
  // creation it stays null, so the next call tries again.
  if (!texture_ || textureWidth_ != width_ || textureHeight_ != height_) {
    texture_.reset(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_));
    textureWidth_ = width_;
    textureHeight_ = height_;
    if (!texture_) return;
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(texture_.get(), nullptr, pixels_.data(), width_ * static_cast<int>(sizeof(std::uint32_t)));
  SDL_RenderCopy(&renderer, texture_.get(), nullptr, nullptr);
}

}  // namespace Engine
