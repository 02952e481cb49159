#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect.h"

namespace Engine {

class Canvas;

// The rectangle of an interface element, placed in its parent's rectangle (or the canvas's):
// the anchors pick a point or a stretch of the parent (fractions 0..1), the pivot is the point
// of the element (fractions of its own size) that sits at the anchor point plus
// anchoredPosition, and sizeDelta is the size beyond the anchors' stretch. It sits next to the
// object's Transform, whose localScale scales the element and its children about the pivot;
// the Transform's position and rotation do not move interface elements.
class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100.0f, 100.0f};

  // The element's own size in its local units (before any scale).
  Vector2 localSize() const { return Layout().size; }
  // The rectangle in canvas units, origin at the canvas's bottom-left.
  Rect GetCanvasRect() const;
  // The rectangle in screen pixels; empty for elements of a world-space canvas or of none.
  Rect GetScreenRect() const;
  // The rectangle in the world's x-y plane for a world-space canvas, else empty.
  Rect GetWorldRect() const;
  // Canvas units per local unit of the parent: what one unit of anchoredPosition moves.
  Vector2 parentScale() const { return ParentLayout(canvas()).scale; }
  Canvas* canvas() const;

 private:
  // Where an element's local frame lies on its canvas.
  struct Frame {
    Vector2 origin;            // canvas position of the local rectangle's bottom-left
    Vector2 scale{1.0f, 1.0f}; // canvas units per local unit
    Vector2 size;              // local size
  };
  Frame Layout() const { return Layout(canvas()); }
  // The same with the root canvas found once for the whole walk up the parents.
  Frame Layout(const Canvas* root) const;
  Frame ParentLayout(const Canvas* root) const;
};

}  // namespace Engine
