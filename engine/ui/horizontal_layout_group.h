#pragma once

#include "engine/core/behaviour.h"

namespace Engine {

// Lays the active children of its element out in a row: each keeps its own size, neighbours
// are `spacing` apart, and the row is centred in the element both ways (children are anchored at
// its middle). It arranges them when it is switched on and in every LateUpdate, so children
// added in a frame's Update stand in place when that frame is drawn; SetLayoutHorizontal
// arranges them at once.
class HorizontalLayoutGroup final : public Behaviour {
 public:
  float spacing = 0.0f;

  // Places the children now.
  void SetLayoutHorizontal();

 protected:
  void OnEnable() override { SetLayoutHorizontal(); }
  void LateUpdate() override { SetLayoutHorizontal(); }
};

}  // namespace Engine
