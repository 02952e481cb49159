#pragma once

#include <cmath>
#include <vector>

#include "engine/math/color.h"

namespace Engine {

// Quads, fans and strips made of the triangles of a list (`List::AddTriangle(a, b, c, color)`),
// for lists of screen points with or without a depth (`Point` has x and y in pixels).
template <class List, class Point>
class TriangleShapes {
 public:
  // Corners in order around the quad, split along b-d (the order in which SDL's software
  // renderer finds a rectangle in them).
  void AddQuad(Point a, Point b, Point c, Point d, Color color) {
    list().AddTriangle(a, b, d, color);
    list().AddTriangle(b, c, d, color);
  }
  // A fan around `centre` through the outline points, in order.
  void AddFan(Point centre, const std::vector<Point>& outline, Color color) {
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) list().AddTriangle(centre, outline[i], outline[i + 1], color);
  }
  // A strip `width` pixels wide from `from` to `to`.
  void AddSegment(Point from, Point to, float fromWidth, float toWidth, Color color) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::hypot(dx, dy);
    if (length <= 1e-4f) return;
    Point side{};
    side.x = -dy / length;
    side.y = dx / length;
    AddQuad(from + side * (fromWidth / 2.0f), to + side * (toWidth / 2.0f), to - side * (toWidth / 2.0f),
            from - side * (fromWidth / 2.0f), color);
  }

 private:
  List& list() { return static_cast<List&>(*this); }
};

}  // namespace Engine
