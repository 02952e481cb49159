#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_event_data.h"

namespace Engine {

class GameObject;
class Graphic;
class Runtime;

// One graphic under a point. The pointers live only for the call that returned them.
struct RaycastResult {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
};

// Turns the first touch into pointer events on interface elements, in the input phase right
// after the input system. Topmost means drawn last: among screen-space canvases the higher
// sortingOrder first (equal orders: the canvas later in scene and hierarchy order); within
// a canvas the graphic later in depth-first pre-order, so a child is above its parent and a
// later sibling (with its subtree) above an earlier one.
//
// A press goes to the topmost raycast-target graphic under the pointer; a release sends the
// up event to the object that took the press and a click when the pointer is still over the
// same click handler. Moving the held pointer at least dragThreshold pixels from the press
// starts a drag on the nearest drag handler; if that is another object than the pressed one,
// the pressed one gets its up event at once and no click.
class EventSystem final : public System {
 public:
  explicit EventSystem(Runtime& runtime);

  // Graphics that are active, enabled, raycast targets, on a screen-space canvas and whose
  // screen rectangle holds the point, topmost first.
  static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  // Whether the pointer is over any raycast-target graphic.
  static bool IsPointerOverGameObject();

  float dragThreshold = 10.0f;

  void OnInput() override;

 private:
  void Press(const PointerEventData& data);
  void Move(PointerEventData& data);
  void Release(const PointerEventData& data);

  PointerEventData current_;
  Ref<GameObject> press_;
  Ref<GameObject> click_;
  Ref<GameObject> drag_;
  bool dragging_ = false;
};

}  // namespace Engine
