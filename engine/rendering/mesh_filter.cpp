#include "engine/rendering/mesh_filter.h"

namespace Engine {

Bounds MeshFilter::localBounds() const {
  switch (mesh_) {
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder:
      return Bounds(Vector3::zero(), Vector3(1, 2, 1));
    case PrimitiveType::Quad:
      return Bounds(Vector3::zero(), Vector3(1, 1, 0));
    case PrimitiveType::Cube:
    case PrimitiveType::Sphere:
      break;
  }
  return Bounds(Vector3::zero(), Vector3::one());
}

}  // namespace Engine
