/*
 * Declares the primitive shapes by name and gives the local box of the one a filter holds.
 */
#include "engine/rendering/mesh_filter.h"

#include "engine/data/declaration.h"

namespace Engine {
namespace {

const EnumDeclaration<PrimitiveType> primitiveTypeDeclaration("PrimitiveType", {{"Cube", PrimitiveType::Cube},
                                                                                {"Sphere", PrimitiveType::Sphere},
                                                                                {"Capsule", PrimitiveType::Capsule},
                                                                                {"Cylinder", PrimitiveType::Cylinder},
                                                                                {"Quad", PrimitiveType::Quad}});

const Declaration<MeshFilter> declaration =
    Declaration<MeshFilter>("MeshFilter").Property("mesh", &MeshFilter::mesh, &MeshFilter::SetMesh);

}  // namespace

// The second argument of Bounds is the full size, not half of it: a capsule's box runs from -1 to
// 1 in y and from -0.5 to 0.5 in x and z.
Bounds MeshFilter::localBounds() const {
  switch (mesh_) {
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder:
      return Bounds(Vector3::zero(), Vector3(1, 2, 1));
    case PrimitiveType::Quad:
      return Bounds(Vector3::zero(), Vector3(1, 1, 0));
    // Listed without a default label, so that a compiler can warn when a new shape is not handled.
    // The return below the switch also covers values outside the enum.
    case PrimitiveType::Cube:
    case PrimitiveType::Sphere:
      break;
  }
  return Bounds(Vector3::zero(), Vector3::one());
}

}  // namespace Engine
