#pragma once

#include "engine/core/component.h"
#include "engine/math/bounds.h"

namespace Engine {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Quad };

// The mesh an object's MeshRenderer draws: one of the built-in primitive shapes, each of unit
// size around the object's origin.
class MeshFilter final : public Component {
 public:
  PrimitiveType mesh() const { return mesh_; }
  void SetMesh(PrimitiveType mesh) { mesh_ = mesh; }
  // The mesh's box in the object's own space: a unit cube or sphere, a capsule and cylinder
  // 2 tall along y, a quad flat in the xy plane.
  Bounds localBounds() const;

 private:
  PrimitiveType mesh_ = PrimitiveType::Cube;
};

}  // namespace Engine
