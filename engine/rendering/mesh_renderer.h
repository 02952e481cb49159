#pragma once

#include "engine/rendering/renderer.h"

namespace Engine {

// Draws the mesh of the object's MeshFilter with its materials.
class MeshRenderer final : public Renderer {};

}  // namespace Engine
