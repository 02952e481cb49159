/*
 * Turns a sprite's parts into coloured triangles, scaling points given as fractions of the
 * rectangle to pixels. Draw tints each part and skips invisible ones, then AddPart builds the
 * geometry for its kind. Outlines repeat their first point at the end, because fans and rings join
 * only neighbouring points. Shapes after the last text part stay in the list for the caller to
 * submit.
 */
#include "engine/window/sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Engine {
namespace {

constexpr int CircleSteps = 40;
constexpr int CornerSteps = 6;
constexpr float Turn = 2.0f * std::numbers::pi_v<float>;

// In a 200 by 80 rectangle at (100, 40), the point (0.5, 0.25) lands on (200, 60).
Vector2 At(Rect rect, Vector2 unit) { return {rect.x + unit.x * rect.width, rect.y + unit.y * rect.height}; }

// The box between the part's first two points, in pixels (the whole rectangle without them).
Rect Box(const ShapePart& part, Rect rect) {
  if (part.points.size() < 2) return rect;
  // The two points may be any opposite corners, since the minimum and the absolute difference put
  // them in order.
  const Vector2 a = At(rect, part.points[0]), b = At(rect, part.points[1]);
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

std::vector<Vector2> Ellipse(Rect box, float scale) {
  std::vector<Vector2> outline;
  const Vector2 centre = box.center();
  // The last step repeats the first angle to close the outline: 41 points for 40 sides.
  for (int i = 0; i <= CircleSteps; ++i) {
    const float angle = Turn * static_cast<float>(i) / CircleSteps;
    outline.push_back({centre.x + std::cos(angle) * box.width / 2.0f * scale, centre.y + std::sin(angle) * box.height / 2.0f * scale});
  }
  return outline;
}

std::vector<Vector2> RoundedOutline(Rect box, float radius) {
  // Beyond half the shorter side the corner arcs would cross. At that limit a square becomes a
  // circle.
  radius = std::clamp(radius, 0.0f, std::min(box.width, box.height) / 2.0f);
  // Counter-clockwise from the top right, with y upwards, so corner n covers the quarter turn that
  // starts at n times 90 degrees.
  const Vector2 corners[4] = {{box.xMax() - radius, box.yMax() - radius},
                              {box.x + radius, box.yMax() - radius},
                              {box.x + radius, box.y + radius},
                              {box.xMax() - radius, box.y + radius}};
  std::vector<Vector2> outline;
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= CornerSteps; ++i) {
      const float angle = Turn / 4.0f * (static_cast<float>(corner) + static_cast<float>(i) / CornerSteps);
      outline.push_back(corners[corner] + Vector2{std::cos(angle), std::sin(angle)} * radius);
    }
  outline.push_back(outline.front());
  return outline;
}

Vector2 Centroid(const std::vector<Vector2>& points) {
  Vector2 sum{0, 0};
  for (const Vector2& p : points) sum = sum + p;
  // Needs at least one point; the polygon case has checked for three.
  return sum * (1.0f / static_cast<float>(points.size()));
}

}  // namespace

void SpritePainter::Draw(const SpriteShape& sprite, Rect rect, Color tint) {
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  for (const ShapePart& part : sprite.parts) {
    const Color color{part.color.r * tint.r, part.color.g * tint.g, part.color.b * tint.b, part.color.a * tint.a};
    if (color.a <= 0.0f) continue;
    AddPart(part, rect, color);
  }
}

void SpritePainter::AddPart(const ShapePart& part, Rect rect, Color color) {
  const Rect box = Box(part, rect);
  const float shorter = std::min(box.width, box.height);
  switch (part.kind) {
    case ShapeKind::Rect:
      list_.AddQuad(box.min(), {box.xMax(), box.y}, {box.xMax(), box.yMax()}, {box.x, box.yMax()}, color);
      return;
    case ShapeKind::RoundRect:
      // The radius is a fraction of the shorter side: 0.25 in an 80 by 40 box gives 10 pixels.
      list_.AddFan(box.center(), RoundedOutline(box, part.radius * shorter), color);
      return;
    case ShapeKind::Ellipse:
      list_.AddFan(box.center(), Ellipse(box, 1.0f), color);
      return;
    case ShapeKind::Ring: {
      // Here the radius is the hole's share of the outer size: 0.75 of a 40 pixel box leaves a 30
      // pixel hole. Both outlines use the same angles, so equal indices face each other.
      const std::vector<Vector2> outer = Ellipse(box, 1.0f), inner = Ellipse(box, std::clamp(part.radius, 0.0f, 1.0f));
      for (std::size_t i = 0; i + 1 < outer.size(); ++i) list_.AddQuad(outer[i], outer[i + 1], inner[i + 1], inner[i], color);
      return;
    }
    case ShapeKind::Polygon: {
      if (part.points.size() < 3) return;
      std::vector<Vector2> outline;
      for (const Vector2& p : part.points) outline.push_back(At(rect, p));
      const Vector2 centre = Centroid(outline);
      outline.push_back(outline.front());
      list_.AddFan(centre, outline, color);
      return;
    }
    case ShapeKind::Line: {
      const float width = part.width * std::min(rect.width, rect.height);
      for (std::size_t i = 0; i + 1 < part.points.size(); ++i) {
        const Vector2 from = At(rect, part.points[i]), to = At(rect, part.points[i + 1]);
        list_.AddSegment(from, to, width, width, color);
        // A disc at each point rounds the ends and fills the joints. The first point gets its own
        // only once, as later segments start where a disc already lies.
        list_.AddFan(to, Ellipse(Rect(to.x - width / 2, to.y - width / 2, width, width), 1.0f), color);
        if (i == 0) list_.AddFan(from, Ellipse(Rect(from.x - width / 2, from.y - width / 2, width, width), 1.0f), color);
      }
      return;
    }
    case ShapeKind::Text:
      // Text is drawn at once, so the waiting shapes must be submitted first to lie under it.
      // Clearing keeps them from being drawn twice.
      list_.Submit(renderer_);
      list_.Clear();
      text_.Draw(part.text, static_cast<int>(std::lround(part.size * box.height)), color, box, screenHeight_);
      return;
  }
}

}  // namespace Engine
