#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace Engine {

enum class ShapeKind { Rect, RoundRect, Ellipse, Ring, Polygon, Line, Text };

// One piece of a drawn sprite, in coordinates of the image's rectangle (0..1, origin at the
// bottom left): a rectangle, rounded rectangle, ellipse or ring between `points[0]` and
// `points[1]`; a convex polygon through `points`; a polyline through `points` `width` thick;
// or `text` centred in the box `points[0]`..`points[1]`, `size` of the box's height tall.
// `radius` is a rounded corner's radius or a ring's hole, as a share of the shorter side (or
// of the ring's half size). The colour is tinted by the image's colour.
struct ShapePart {
  ShapeKind kind = ShapeKind::Rect;
  std::vector<Vector2> points;
  Color color = Color::white();
  float radius = 0.0f;
  float width = 0.1f;
  std::string text;
  float size = 0.6f;
};

}  // namespace Engine
