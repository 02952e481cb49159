/*
 * Gives a drawn element what it needs to be placed and hit, and turns the masks around it into
 * stencil settings. Waking makes sure of a RectTransform and asks the runtime for the event
 * system. The stencil values are worked out afresh on each material request, so switching a mask
 * on or off shows at the next request.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/data/declaration.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/mask.h"
#include "engine/ui/stencil.h"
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

Material* Graphic::GetMaterialForRendering() {
  // Depth 2 gives the reference (1 << 2) - 1 = 3, both low bits set; depth 0 gives 0 and a
  // comparison that always passes.
  const int depth = Mask::DepthAbove(gameObject());
  // Inside d masks the stencil holds d set bits; a mask adds its own bit where it draws.
  renderMaterial_.SetInt(Stencil::Comparison, depth > 0 ? Stencil::CompareEqual : Stencil::CompareAlways);
  renderMaterial_.SetInt(Stencil::Reference, (1 << depth) - 1);
  const Mask* own = GetComponent<Mask>();
  // A disabled mask counts as none here, as it does in DepthAbove.
  const bool writesMask = own && own->isActiveAndEnabled();
  renderMaterial_.SetInt(Stencil::Operation, writesMask ? Stencil::OperationReplace : Stencil::OperationKeep);
  renderMaterial_.SetInt(Stencil::ColorMask,
                         writesMask && !own->showMaskGraphic ? Stencil::ColorMaskNone : Stencil::ColorMaskAll);
  return &renderMaterial_;
}

}  // namespace Engine
