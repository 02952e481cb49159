#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"

namespace Engine {

// A horizontal scroll view: dragging moves its content (clamped to the ends, no elastic
// overshoot) and sets the scroll bar, and setting the bar moves the content, at once both
// ways. Position 0 puts the content's left edge on the viewport's left edge, 1 its right edge
// on the right one; content no wider than the viewport stays at 0. The viewport is the
// scroll view's own RectTransform unless set.
class ScrollRect final : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;

  // Binds the bar both ways (replacing an earlier one) and sets it to the content's position.
  void SetHorizontalScrollbar(Scrollbar* scrollbar);
  Scrollbar* horizontalScrollbar() const { return scrollbar_.get(); }

  float horizontalNormalizedPosition() const;
  // Clamped to 0..1; moves the content and the bar.
  void SetHorizontalNormalizedPosition(float value);
  bool dragging() const { return dragging_; }

  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;

 protected:
  // Catches the content moved or resized by other code.
  void LateUpdate() override { UpdateScrollbar(); }
  void OnDestroy() override;

 private:
  RectTransform* ViewportRect() const;
  // The viewport's left edge minus the content's, and how much of the content is hidden.
  bool Extent(float& offset, float& hidden) const;
  void MoveContentBy(float canvasDelta);
  void UpdateScrollbar();

  Ref<Scrollbar> scrollbar_;
  UiEvent<float>::ListenerId listener_ = 0;
  bool updatingScrollbar_ = false;
  bool dragging_ = false;
};

}  // namespace Engine
