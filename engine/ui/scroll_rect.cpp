/*
 * Keeps the content's position and a scroll bar's value in step. The content's rectangle is the
 * source of truth: positions are measured from it through Extent, changes go through
 * MoveContentBy, and UpdateScrollbar then copies the result to the bar.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"

namespace Engine {
namespace {

const Declaration<ScrollRect> scrollRectDeclaration =
    Declaration<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Property("horizontalScrollbar", &ScrollRect::horizontalScrollbar, &ScrollRect::SetHorizontalScrollbar)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);

}  // namespace

RectTransform* ScrollRect::ViewportRect() const {
  if (RectTransform* own = viewport.get()) return own;
  return GetComponent<RectTransform>();
}

// Both values are in canvas units. Content 1000 wide in a viewport of 400 hides 600, and an offset
// of 150 is then position 0.25. On false the outputs are left untouched.
bool ScrollRect::Extent(float& offset, float& hidden) const {
  const RectTransform* view = ViewportRect();
  if (!content || !view) return false;
  const Rect c = content->GetCanvasRect();
  const Rect v = view->GetCanvasRect();
  offset = v.xMin() - c.xMin();
  hidden = c.width - v.width;
  return true;
}

// Not clamped: content moved past an end by other code reads below 0 or above 1.
float ScrollRect::horizontalNormalizedPosition() const {
  float offset = 0.0f, hidden = 0.0f;
  if (!Extent(offset, hidden) || hidden <= 0.0f) return 0.0f;
  return offset / hidden;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  float offset = 0.0f, hidden = 0.0f;
  if (!Extent(offset, hidden)) return;
  const float target = hidden > 0.0f ? Mathf::Clamp01(value) * hidden : 0.0f;
  // Going from offset 150 to target 300 moves the content by -150, to the left.
  MoveContentBy(offset - target);
  UpdateScrollbar();
}

// Needs content to be set, which callers ensure through Extent. A zero scale is skipped to avoid
// dividing by it.
void ScrollRect::MoveContentBy(float canvasDelta) {
  const float scale = content->parentScale().x;
  if (scale != 0.0f) content->anchoredPosition.x += canvasDelta / scale;
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
  // The listener captures this view, so it has to leave the old bar before the reference is
  // replaced.
  if (Scrollbar* old = scrollbar_.get()) old->onValueChanged().RemoveListener(listener_);
  scrollbar_ = scrollbar;
  if (!scrollbar) return;
  listener_ = scrollbar->onValueChanged().AddListener([this](float value) {
    if (!updatingScrollbar_) SetHorizontalNormalizedPosition(value);
  });
  UpdateScrollbar();
}

void ScrollRect::UpdateScrollbar() {
  Scrollbar* bar = scrollbar_.get();
  if (!bar || updatingScrollbar_) return;
  // While the flag is set the listener ignores the bar's event, so the bar's value does not move
  // the content again.
  updatingScrollbar_ = true;
  bar->SetValue(horizontalNormalizedPosition());
  updatingScrollbar_ = false;
}

void ScrollRect::OnBeginDrag(const PointerEventData&) { dragging_ = true; }

// The pointer's movement is in pixels, hence the division: 40 pixels at scale factor 2 take an
// offset of 150 to 130.
void ScrollRect::OnDrag(const PointerEventData& data) {
  float offset = 0.0f, hidden = 0.0f;
  const Canvas* c = Canvas::RootOf(gameObject());
  if (!c || !Extent(offset, hidden)) return;
  // Dragging right shows what is on the left: the offset shrinks.
  const float wanted = Mathf::Clamp(offset - data.delta.x / c->scaleFactor(), 0.0f, hidden > 0.0f ? hidden : 0.0f);
  MoveContentBy(offset - wanted);
  UpdateScrollbar();
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

// Unbinds the bar, which would otherwise keep a listener pointing at a destroyed view.
void ScrollRect::OnDestroy() { SetHorizontalScrollbar(nullptr); }

}  // namespace Engine
