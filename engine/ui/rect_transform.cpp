/*
 * Resolves an element's rectangle by walking up its parents to the root canvas and composing
 * frames on the way back down. Layout asks ParentLayout for the enclosing frame, and ParentLayout
 * calls Layout on the nearest ancestor with a RectTransform. Nothing is cached, so a changed field
 * shows in the next query. The screen and world rectangles are conversions of the canvas one.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/ui/canvas.h"

namespace Engine {
namespace {

const Declaration<RectTransform> rectTransformDeclaration = Declaration<RectTransform>("RectTransform")
                                                                .Field("anchorMin", &RectTransform::anchorMin)
                                                                .Field("anchorMax", &RectTransform::anchorMax)
                                                                .Field("pivot", &RectTransform::pivot)
                                                                .Field("anchoredPosition", &RectTransform::anchoredPosition)
                                                                .Field("sizeDelta", &RectTransform::sizeDelta);

Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

Vector2 OwnScale(const Component& c) {
  const Vector3 s = c.transform().localScale();
  return {s.x, s.y};
}

}  // namespace

Canvas* RectTransform::canvas() const { return Canvas::RootOf(gameObject()); }

// Only the object of the root canvas holds a canvas that is its own root, so the frame of the
// canvas stands where the walk up reaches that object.
RectTransform::Frame RectTransform::ParentLayout(const Canvas* root) const {
  // Ancestors without a RectTransform are stepped over, and their scale is not applied.
  for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
    // Tested before the RectTransform lookup, so the root's own anchors and scale never shift the
    // canvas frame.
    if (root && o == &root->gameObject()) return Frame{{}, {1, 1}, root->size()};
    if (const RectTransform* rect = o->GetComponent<RectTransform>()) return rect->Layout(root);
  }
  // With no enclosing rectangle the parent size is zero, so anchors add nothing and the size is
  // sizeDelta alone.
  return Frame{};
}

// On one axis: a parent 800 wide at origin 0, both anchors and pivot 0.5, anchoredPosition 20 and
// sizeDelta 100 put the pivot at 420 and the left edge at 370. With a local scale of 2 the pivot
// stays at 420 and the left edge moves to 320.
RectTransform::Frame RectTransform::Layout(const Canvas* root) const {
  if (root && &gameObject() == &root->gameObject()) return Frame{{}, {1, 1}, root->size()};
  const Frame parent = ParentLayout(root);
  const Vector2 anchorLow = Scale(anchorMin, parent.size);
  const Vector2 anchorHigh = Scale(anchorMax, parent.size);
  Frame frame;
  frame.size = (anchorHigh - anchorLow) + sizeDelta;
  const Vector2 anchorPoint = anchorLow + Scale(anchorHigh - anchorLow, pivot);
  // The offset is in the parent's units, so the parent's scale applies but not the element's own.
  const Vector2 pivotOnCanvas = parent.origin + Scale(anchorPoint + anchoredPosition, parent.scale);
  frame.scale = Scale(parent.scale, OwnScale(*this));
  frame.origin = pivotOnCanvas - Scale(Scale(pivot, frame.size), frame.scale);
  return frame;
}

Rect RectTransform::GetCanvasRect() const {
  const Frame frame = Layout();
  const Vector2 size = Scale(frame.size, frame.scale);
  return Rect(frame.origin.x, frame.origin.y, size.x, size.y);
}

Rect RectTransform::GetScreenRect() const {
  const Canvas* c = canvas();
  if (!c || c->renderMode != RenderMode::ScreenSpaceOverlay) return Rect();
  const Rect r = GetCanvasRect();
  const float s = c->scaleFactor();
  return Rect(r.x * s, r.y * s, r.width * s, r.height * s);
}

// Uses the canvas's position and scale but not its rotation. The root pivot is the point that sits
// on the canvas's position: with width 800, pivot 0.5 and scale 0.01, canvas x 500 lies 1 unit to
// its right.
Rect RectTransform::GetWorldRect() const {
  const Canvas* c = canvas();
  if (!c || c->renderMode != RenderMode::WorldSpace) return Rect();
  const Rect r = GetCanvasRect();
  const Vector3 origin = c->transform().position();
  const Vector3 scale = c->transform().lossyScale();
  const Vector2 rootSize = c->size();
  const RectTransform* root = c->GetComponent<RectTransform>();
  const Vector2 rootPivot = root ? root->pivot : Vector2(0.5f, 0.5f);
  return Rect(origin.x + (r.x - rootPivot.x * rootSize.x) * scale.x, origin.y + (r.y - rootPivot.y * rootSize.y) * scale.y,
              r.width * scale.x, r.height * scale.y);
}

}  // namespace Engine
