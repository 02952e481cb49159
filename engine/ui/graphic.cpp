#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/data/declaration.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

const Declaration<Graphic> graphicDeclaration =
    Declaration<Graphic>("Graphic").Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);

}  // namespace

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  Runtime::Current().GetSystem<EventSystem>();
}

RectTransform& Graphic::rectTransform() const {
  RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) rect = gameObject().AddComponent<RectTransform>();
  return *rect;
}

Canvas* Graphic::canvas() const { return Canvas::RootOf(gameObject()); }

}  // namespace Engine
