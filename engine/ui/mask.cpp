/*
 * Counts the masks that enclose an object, which Graphic turns into a stencil reference.
 */
#include "engine/ui/mask.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/ui/canvas.h"

namespace Engine {
namespace {

const Declaration<Mask> declaration = Declaration<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);

}  // namespace

int Mask::DepthAbove(const GameObject& object) {
  int depth = 0;
  for (const GameObject* o = object.parent(); o; o = o->parent()) {
    // Counted before the canvas check, so a mask on the canvas's own object is included.
    if (const Mask* mask = o->GetComponent<Mask>(); mask && mask->isActiveAndEnabled()) ++depth;
    if (o->GetComponent<Canvas>()) break;
  }
  return depth;
}

}  // namespace Engine
