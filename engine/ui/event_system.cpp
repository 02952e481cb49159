/*
 * Turns the pointer state of each input pass into press, drag, release and click calls on
 * interface objects. RaycastAll finds what lies under the pointer, HandlerObject climbs from the
 * topmost hit to an ancestor that handles the event, and Send delivers it. Press picks the
 * targets, and Move and Release work with those same targets until Release clears them. The event
 * data in current_ is shared by all three, so handlers see its changes.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/runtime.h"
#include "engine/diagnostics/debug.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

template <class Handler>
std::vector<Handler*> HandlersOn(const GameObject& object) {
  std::vector<Handler*> out;
  for (const auto& c : object.components())
    if (c->alive() && c->isActiveAndEnabled())
      if (auto* h = dynamic_cast<Handler*>(c.get())) out.push_back(h);
  return out;
}

// The object itself or its nearest ancestor with an enabled handler of the kind.
template <class Handler>
GameObject* HandlerObject(GameObject* start) {
  for (GameObject* o = start; o; o = o->parent())
    if (!HandlersOn<Handler>(*o).empty()) return o;
  return nullptr;
}

template <class Handler, class Call>
void Send(GameObject* target, Call&& call) {
  if (!target || !target->alive()) return;
  for (Handler* handler : HandlersOn<Handler>(*target)) {
    // A handler called earlier in this loop may have destroyed this component.
    if (!dynamic_cast<Component*>(handler)->alive()) continue;
    try {
      call(*handler);
    } catch (const std::exception& e) {
      // Logging inside the loop lets the remaining handlers still get the event.
      Debug::LogError(std::string("Exception in a pointer handler on ") + target->name() + ": " + e.what());
    }
  }
}

GameObject* TopmostAt(Vector2 point) {
  const std::vector<RaycastResult> hits = EventSystem::RaycastAll(point);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime) {
  runtime.GetSystem<InputSystem>();  // made first, so the pointer state is ready when this runs
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<Canvas*> canvases;
  // Only root canvases are gathered: their search through children also reaches graphics under
  // nested canvases, which would otherwise be listed twice.
  for (Canvas* canvas : FindObjectsOfType<Canvas>())
    if (canvas->isActiveAndEnabled() && canvas->renderMode == RenderMode::ScreenSpaceOverlay &&
        Canvas::RootOf(canvas->gameObject()) == canvas)
      canvases.push_back(canvas);
  // Being stable, the sort leaves canvases of equal order as they were found.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<RaycastResult> drawOrder;
  for (const Canvas* canvas : canvases)
    for (Graphic* g : canvas->gameObject().GetComponentsInChildren<Graphic>())
      if (g->isActiveAndEnabled() && g->raycastTarget && g->rectTransform().GetScreenRect().Contains(screenPoint))
        drawOrder.push_back({g, &g->gameObject()});
  // Graphics were gathered from the bottom up, and callers expect the topmost hit first.
  std::reverse(drawOrder.begin(), drawOrder.end());
  return drawOrder;
}

bool EventSystem::IsPointerOverGameObject() {
  return !RaycastAll(Runtime::Current().GetSystem<InputSystem>().position()).empty();
}

void EventSystem::OnInput() {
  const InputSystem& input = Runtime::Current().GetSystem<InputSystem>();
  // The delta has to be taken before the old position is overwritten.
  current_.delta = input.position() - current_.position;
  current_.position = input.position();
  // Press and release can fall in one pass, and then both run; Move waits for a later pass with
  // the button held.
  if (input.buttonDown()) {
    Press(current_);
  } else if (input.buttonHeld()) {
    Move(current_);
  }
  if (input.buttonUp()) Release(current_);
}

void EventSystem::Press(const PointerEventData& data) {
  current_.pressPosition = data.position;
  GameObject* hit = TopmostAt(data.position);
  GameObject* down = HandlerObject<IPointerDownHandler>(hit);
  GameObject* click = HandlerObject<IPointerClickHandler>(hit);
  // Without a down handler, the click object counts as pressed, so it still appears as
  // pointerPress and can receive OnPointerUp.
  press_ = down ? down : click;
  click_ = click;
  drag_ = HandlerObject<IDragHandler>(hit);
  dragging_ = false;
  current_.pointerPress = press_.get();
  current_.pointerDrag = drag_.get();
  current_.dragging = false;
  Send<IPointerDownHandler>(press_.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(current_); });
}

void EventSystem::Move(PointerEventData& data) {
  if (!drag_) return;
  if (!dragging_) {
    // Tested only until the drag begins, so moving back near the press point does not interrupt
    // it.
    if (Vector2::Distance(data.position, data.pressPosition) < dragThreshold) return;
    dragging_ = true;
    data.dragging = true;
    Send<IBeginDragHandler>(drag_.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // When another object takes the drag, the pressed one gets its OnPointerUp now and loses its
    // click. If both are the same object, it keeps the press and can still be clicked on release.
    if (press_.get() != drag_.get()) {
      Send<IPointerUpHandler>(press_.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      press_.Reset();
      click_.Reset();
      data.pointerPress = nullptr;
    }
  }
  Send<IDragHandler>(drag_.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(const PointerEventData& data) {
  Send<IPointerUpHandler>(press_.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // Handler objects are compared, not the graphics hit, so pressing one child and releasing over
  // another still clicks their common parent.
  if (click_ && HandlerObject<IPointerClickHandler>(TopmostAt(data.position)) == click_.get())
    Send<IPointerClickHandler>(click_.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (dragging_) Send<IEndDragHandler>(drag_.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  // Cleared after the calls above, because data refers to current_ and the handlers may read its
  // targets.
  press_.Reset();
  click_.Reset();
  drag_.Reset();
  dragging_ = false;
  current_.pointerPress = nullptr;
  current_.pointerDrag = nullptr;
  current_.dragging = false;
}

}  // namespace Engine
