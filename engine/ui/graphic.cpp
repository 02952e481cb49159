#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/data/declaration.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

// Stencil values as the drawing backend reads them.
constexpr int CompareEqual = 3;
constexpr int CompareAlways = 8;
constexpr int OperationKeep = 0;
constexpr int OperationReplace = 2;
constexpr int ColorMaskNone = 0;
constexpr int ColorMaskAll = 15;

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

Material* Graphic::GetMaterialForRendering() {
  const int depth = Mask::DepthAbove(gameObject());
  // Inside d masks the stencil holds d set bits; a mask adds its own bit where it draws.
  renderMaterial_.SetInt("_StencilComp", depth > 0 ? CompareEqual : CompareAlways);
  renderMaterial_.SetInt("_Stencil", (1 << depth) - 1);
  const Mask* own = GetComponent<Mask>();
  const bool writesMask = own && own->isActiveAndEnabled();
  renderMaterial_.SetInt("_StencilOp", writesMask ? OperationReplace : OperationKeep);
  renderMaterial_.SetInt("_ColorMask", writesMask && !own->showMaskGraphic ? ColorMaskNone : ColorMaskAll);
  return &renderMaterial_;
}

}  // namespace Engine
