#pragma once

#include "engine/core/behaviour.h"

namespace Engine {

// Makes the graphic on its object a mask: graphics below it are drawn only inside its shape
// (through the stencil), and the mask graphic itself is drawn unless showMaskGraphic is off.
class Mask final : public Behaviour {
 public:
  bool showMaskGraphic = true;

  // Enabled masks on the object's ancestors, up to its canvas's root.
  static int DepthAbove(const GameObject& object);
};

}  // namespace Engine
