#include "engine/window/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace Engine {
namespace {

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(value) * 255.0f)); }

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SamePoint(SDL_FPoint a, SDL_FPoint b) { return a.x == b.x && a.y == b.y; }

// Whether two triangles in a row are one colour, share two corners and yet are no rectangle
// with sides along the screen's axes.
bool TakenForRectangle(const SDL_Vertex* first, const SDL_Vertex* second) {
  for (int i = 0; i < 3; ++i)
    if (!SameColor(first[i].color, first[0].color) || !SameColor(second[i].color, first[0].color)) return false;
  std::vector<SDL_FPoint> points;
  for (const SDL_Vertex* v : {first, first + 1, first + 2, second, second + 1, second + 2})
    if (std::none_of(points.begin(), points.end(), [&](SDL_FPoint p) { return SamePoint(p, v->position); }))
      points.push_back(v->position);
  if (points.size() != 4) return false;
  const auto distinct = [&](auto coordinate) {
    std::vector<float> values;
    for (const SDL_FPoint& p : points)
      if (std::find(values.begin(), values.end(), coordinate(p)) == values.end()) values.push_back(coordinate(p));
    return values.size();
  };
  return !(distinct([](SDL_FPoint p) { return p.x; }) == 2 && distinct([](SDL_FPoint p) { return p.y; }) == 2);
}

}  // namespace

SDL_Vertex DrawList::Vertex(Vector2 point, SDL_Color color) const {
  // On a grid of 1/16 pixel, so corners that are meant to line up do (and rectangles are seen).
  const auto snap = [](float v) { return std::round(v * 16.0f) / 16.0f; };
  return SDL_Vertex{SDL_FPoint{snap(point.x), snap(screenHeight_ - point.y)}, color, SDL_FPoint{0.0f, 0.0f}};
}

SDL_Color DrawList::ToSdl(Color color) { return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}; }

void DrawList::AddTriangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
  const SDL_Color sdl = ToSdl(color);
  triangles_.push_back(Triangle{{Vertex(a, sdl), Vertex(b, sdl), Vertex(c, sdl)}});
}

void DrawList::Submit(SDL_Renderer& renderer) const {
  if (triangles_.empty()) return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(triangles_.size() * 3);
  for (const Triangle& triangle : triangles_) vertices.insert(vertices.end(), triangle.vertices, triangle.vertices + 3);
  // SDL's software renderer fills two same-coloured triangles that share corners as one
  // rectangle when it takes them for one; a pair that is no rectangle is told apart.
  for (std::size_t i = 3; i + 3 <= vertices.size(); i += 3)
    if (TakenForRectangle(&vertices[i - 3], &vertices[i])) vertices[i].color.b ^= 1;
  // Runs of opaque triangles are drawn without blending, which is several times faster there.
  const auto opaque = [&](std::size_t first) {
    return vertices[first].color.a == 255 && vertices[first + 1].color.a == 255 && vertices[first + 2].color.a == 255;
  };
  for (std::size_t start = 0; start < vertices.size();) {
    const bool solid = opaque(start);
    std::size_t end = start + 3;
    while (end < vertices.size() && opaque(end) == solid) end += 3;
    SDL_SetRenderDrawBlendMode(&renderer, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(&renderer, nullptr, vertices.data() + start, static_cast<int>(end - start), nullptr, 0);
    start = end;
  }
  SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace Engine
