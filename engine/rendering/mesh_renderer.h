#pragma once

#include "engine/rendering/renderer.h"

namespace Engine {

// Draws the mesh of the object's MeshFilter with its materials.
class MeshRenderer final : public Renderer {
 public:
  // Out of line, with the declaration, so that the declaration is linked wherever the class is.
  ~MeshRenderer() override;
};

}  // namespace Engine
