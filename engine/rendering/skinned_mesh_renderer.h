#pragma once

#include "engine/rendering/renderer.h"

namespace Engine {

// Draws a mesh deformed by the bones of an animated rig (a character's body) with its materials.
class SkinnedMeshRenderer final : public Renderer {
 public:
  // Out of line, with the declaration, so that the declaration is linked wherever the class is.
  ~SkinnedMeshRenderer() override;
};

}  // namespace Engine
