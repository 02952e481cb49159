#include "engine/window/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace Engine {
namespace {

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(value) * 255.0f)); }

}  // namespace

SDL_Vertex DrawList::Vertex(Vector2 point, SDL_Color color) const {
  return SDL_Vertex{SDL_FPoint{point.x, screenHeight_ - point.y}, color, SDL_FPoint{0.0f, 0.0f}};
}

SDL_Color DrawList::ToSdl(Color color) { return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}; }

void DrawList::AddTriangle(Vector2 a, Vector2 b, Vector2 c, Color color, float depth) {
  const SDL_Color sdl = ToSdl(color);
  triangles_.push_back(Triangle{depth, {Vertex(a, sdl), Vertex(b, sdl), Vertex(c, sdl)}});
}

void DrawList::AddTriangle(Vector2 a, Vector2 b, Vector2 c, const std::array<Color, 3>& colors, float depth) {
  triangles_.push_back(
      Triangle{depth, {Vertex(a, ToSdl(colors[0])), Vertex(b, ToSdl(colors[1])), Vertex(c, ToSdl(colors[2]))}});
}

void DrawList::AddQuad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color, float depth) {
  AddTriangle(a, b, c, color, depth);
  AddTriangle(a, c, d, color, depth);
}

void DrawList::AddFan(Vector2 centre, const std::vector<Vector2>& outline, Color color, float depth) {
  for (std::size_t i = 0; i + 1 < outline.size(); ++i) AddTriangle(centre, outline[i], outline[i + 1], color, depth);
}

void DrawList::AddSegment(Vector2 from, Vector2 to, float fromWidth, float toWidth, Color color, float depth) {
  const Vector2 along = to - from;
  const float length = along.magnitude();
  if (length <= 1e-4f) return;
  const Vector2 side{-along.y / length, along.x / length};
  AddQuad(from + side * (fromWidth / 2.0f), to + side * (toWidth / 2.0f), to - side * (toWidth / 2.0f),
          from - side * (fromWidth / 2.0f), color, depth);
}

void DrawList::SortByDepth() {
  std::stable_sort(triangles_.begin(), triangles_.end(),
                   [](const Triangle& a, const Triangle& b) { return a.depth > b.depth; });
}

void DrawList::Submit(SDL_Renderer& renderer) const {
  if (triangles_.empty()) return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(triangles_.size() * 3);
  for (const Triangle& triangle : triangles_) vertices.insert(vertices.end(), triangle.vertices, triangle.vertices + 3);
  if (solids_)
    for (std::size_t i = 3; i < vertices.size(); i += 6) vertices[i].color.b ^= 1;
  SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(&renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

}  // namespace Engine
