/*
 * Turns the overlay canvases into triangles and text, back to front. Draw picks the root canvases,
 * sorts them and walks their graphics; images gather in list_ and each label first flushes that
 * list, because text is drawn immediately. Masking uses no stencil buffer: the material's stencil
 * values only say whether an image keeps the part inside or outside the masks' rectangles, and the
 * geometry is cut to match. AddImage then applies the fill and adds the shape.
 */
#include "engine/window/canvas_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/stencil.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/sprite_shape.h"
#include "engine/window/name_hash.h"
#include "engine/window/sprite_painter.h"

namespace Engine {
namespace {

constexpr int RadialSteps = 48;  // outline points of a full radial fill

// The point on the rectangle's outline in the direction `angle` (radians, 0 = up, clockwise)
// from its centre.
Vector2 OutlinePoint(Rect rect, float angle) {
  const Vector2 direction{std::sin(angle), std::cos(angle)};
  const float halfWidth = rect.width / 2.0f, halfHeight = rect.height / 2.0f;
  // The nearer of the two edges stops the ray. For a 200 x 100 rectangle at 45 degrees the side is
  // 141 away and the top 71, so the point is 50 right and 50 up from the centre. A direction
  // nearly parallel to an edge gets a huge distance instead of a division by zero.
  const float reach = std::min(std::abs(direction.x) > 1e-6f ? halfWidth / std::abs(direction.x) : 1e9f,
                               std::abs(direction.y) > 1e-6f ? halfHeight / std::abs(direction.y) : 1e9f);
  return rect.center() + direction * reach;
}

// How much of a full turn each radial fill method sweeps.
float Sweep(FillMethod method) {
  switch (method) {
    case FillMethod::Radial90:
      return 0.25f;
    case FillMethod::Radial180:
      return 0.5f;
    // A full turn; AddImage handles the horizontal and vertical methods before it asks for a
    // sweep.
    default:
      return 1.0f;
  }
}

// Until sprites have pictures each one is a shape in a muted colour of its own (picked from its
// name), tinted by the image's colour; an image without a sprite is its colour alone.
Color SpriteColor(const Image& image) {
  if (image.sprite.empty()) return image.color;
  const std::uint32_t hash = NameHash(image.sprite);
  // Maps one byte of the hash to 0.35 to 0.80, so no sprite comes out black or glaring. The same
  // name gives the same colour on each call, and alpha stays the image's own.
  const auto channel = [&](int shift) { return 0.35f + static_cast<float>((hash >> shift) & 0xFF) / 255.0f * 0.45f; };
  return {image.color.r * channel(0), image.color.g * channel(8), image.color.b * channel(16), image.color.a};
}

Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet give zero width or height rather than a negative size; callers
  // treat that as empty.
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// The area the masks above the graphic leave open: the intersection of their graphics'
// rectangles (sprites have no shapes of their own yet), or none when no mask is above it.
std::optional<Rect> MaskArea(const GameObject& object) {
  std::optional<Rect> area;
  // Starts at the parent, so a mask's own graphic is not cut by itself, and stops at the nearest
  // canvas without looking at masks on or above it.
  for (const GameObject* o = object.parent(); o && !o->GetComponent<Canvas>(); o = o->parent()) {
    const Mask* mask = o->GetComponent<Mask>();
    const Graphic* shape = o->GetComponent<Graphic>();
    if (!mask || !mask->isActiveAndEnabled() || !shape) continue;
    const Rect rect = shape->rectTransform().GetScreenRect();
    // Nested masks can only narrow the area. An empty intersection is still a value, distinct from
    // having no mask, and hides everything that must lie inside.
    area = area ? Intersect(*area, rect) : rect;
  }
  return area;
}

// The parts of `rect` outside `hole`: up to four bands.
std::vector<Rect> Outside(Rect rect, Rect hole) {
  // Clipping the hole to the rectangle first keeps every band inside it.
  hole = Intersect(rect, hole);
  if (hole.width <= 0.0f || hole.height <= 0.0f) return {rect};
  // The side bands are only as high as the hole, so no band overlaps another and a translucent
  // image is not blended twice. With a 100 x 100 rectangle and a 40 x 50 hole at (20, 30), they
  // are 100 x 30, 100 x 20, 20 x 50 and 40 x 50. A band without size is dropped by AddImage.
  return {Rect(rect.x, rect.y, rect.width, hole.y - rect.y),
          Rect(rect.x, hole.yMax(), rect.width, rect.yMax() - hole.yMax()),
          Rect(rect.x, hole.y, hole.x - rect.x, hole.height),
          Rect(hole.xMax(), hole.y, rect.xMax() - hole.xMax(), hole.height)};
}

}  // namespace

CanvasDrawer::CanvasDrawer(SDL_Renderer& renderer, TextPainter& text, int screenHeight)
    : renderer_(renderer), text_(text), screenHeight_(screenHeight), list_(screenHeight) {}

void CanvasDrawer::AddImage(const Image& image, Rect rect, DrawList& list) {
  const float fill = image.type == ImageType::Filled ? image.fillAmount() : 1.0f;
  if (fill <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
  if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Horizontal) {
    const float width = rect.width * fill;
    // Origin 1 keeps the right edge fixed: x 100, width 200 and fill 0.25 give a strip from 250 to
    // 300.
    rect = Rect(image.fillOrigin == 1 ? rect.xMax() - width : rect.x, rect.y, width, rect.height);
  } else if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Vertical) {
    const float height = rect.height * fill;
    // Here origin 1 keeps the top edge, as y grows upwards.
    rect = Rect(rect.x, image.fillOrigin == 1 ? rect.yMax() - height : rect.y, rect.width, height);
  } else if (image.type == ImageType::Filled) {
    const float turn = 2.0f * std::numbers::pi_v<float>;
    // Signed angle in radians: half of a Radial180 is a quarter turn, negative when
    // counterclockwise.
    const float span = fill * Sweep(image.fillMethod) * turn * (image.fillClockwise ? 1.0f : -1.0f);
    const float start = static_cast<float>(image.fillOrigin) * turn / 4.0f;
    // Steps shrink with the angle, about 12 for a quarter turn, but at least two remain for a thin
    // slice.
    const int steps = std::max(2, static_cast<int>(std::ceil(RadialSteps * std::abs(span) / turn)));
    std::vector<Vector2> outline;
    for (int i = 0; i <= steps; ++i) outline.push_back(OutlinePoint(rect, start + span * i / steps));
    list.AddFan(rect.center(), outline, SpriteColor(image));
    return;
  }
  list.AddQuad(rect.min(), {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}, SpriteColor(image));
}

void CanvasDrawer::Draw() {
  std::vector<Canvas*> roots;
  // Nested canvases are skipped here because the walk below reaches their graphics through the
  // root; taking them as well would draw those twice.
  for (Canvas* canvas : FindObjectsOfType<Canvas>())
    if (canvas->isActiveAndEnabled() && canvas->renderMode == RenderMode::ScreenSpaceOverlay &&
        Canvas::RootOf(canvas->gameObject()) == canvas)
      roots.push_back(canvas);
  // Stable, so canvases with equal sortingOrder keep the order in which they were found.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  SpritePainter pictures(renderer_, text_, list_, screenHeight_);
  for (const Canvas* canvas : roots) {
    for (Graphic* graphic : canvas->gameObject().GetComponentsInChildren<Graphic>()) {
      if (!graphic->isActiveAndEnabled()) continue;
      const Rect rect = graphic->rectTransform().GetScreenRect();
      const Material& material = *graphic->GetMaterialForRendering();
      // A mask that only cuts is not drawn.
      if (material.GetInt(Stencil::ColorMask, Stencil::ColorMaskAll) == Stencil::ColorMaskNone) continue;
      if (const auto* image = dynamic_cast<const Image*>(graphic)) {
        const int comparison = material.GetInt(Stencil::Comparison);
        const std::optional<Rect> area = MaskArea(graphic->gameObject());
        const SpriteShape* picture = image->type == ImageType::Simple ? SpriteShape::Find(image->sprite) : nullptr;
        // A picture's shapes are not cut to a mask, so under one the image falls through to the
        // rectangle cases.
        if (picture && !area) {
          pictures.Draw(*picture, rect, image->color);
        } else if (area && comparison == Stencil::CompareEqual) {
          AddImage(*image, Intersect(rect, *area), list_);
        } else if (area && comparison == Stencil::CompareNotEqual) {
          for (const Rect& band : Outside(rect, *area)) AddImage(*image, band, list_);
        } else {
          // No mask above, or a material whose comparison ignores it.
          AddImage(*image, rect, list_);
        }
      } else if (const auto* label = dynamic_cast<const Text*>(graphic)) {
        // Queued images lie under this label and must reach the renderer first. Submit leaves the
        // list filled, so without Clear they would be drawn again over the text.
        list_.Submit(renderer_);
        list_.Clear();
        // Font size 36 at scale 1.5 gives 54 pixels.
        const int pixels = static_cast<int>(std::lround(static_cast<float>(label->fontSize) * canvas->scaleFactor()));
        text_.Draw(label->text(), pixels, label->color, rect, screenHeight_);
      }
    }
  }
  // Sends the images queued since the last label.
  list_.Submit(renderer_);
  list_.Clear();
}

}  // namespace Engine
