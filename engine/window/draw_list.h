#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/window/triangle_shapes.h"

namespace Engine {

// Coloured triangles in screen pixels (origin at the bottom left, as the engine's screen
// points), submitted to an SDL renderer in order, in one call. SDL's software renderer fills two
// same-coloured triangles that share corners as one rectangle when it takes them for one; a
// pair in a row that is no rectangle gets the second's first corner one blue step off.
class DrawList : public TriangleShapes<DrawList, Vector2> {
 public:
  // Screen height, to turn the engine's bottom-left origin into SDL's top-left one.
  explicit DrawList(int screenHeight) : screenHeight_(static_cast<float>(screenHeight)) {}

  void AddTriangle(Vector2 a, Vector2 b, Vector2 c, Color color);

  void Submit(SDL_Renderer& renderer) const;
  void Clear() { triangles_.clear(); }
  std::size_t size() const { return triangles_.size(); }

 private:
  struct Triangle {
    SDL_Vertex vertices[3];
  };
  SDL_Vertex Vertex(Vector2 point, SDL_Color color) const;
  static SDL_Color ToSdl(Color color);

  float screenHeight_;
  std::vector<Triangle> triangles_;
};

}  // namespace Engine
