/*
 * Registers the box collider with its size property, and places its box in the world from the
 * transform's current position, rotation and scale.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/transform.h"
#include "engine/data/declaration.h"

namespace Engine {
namespace {

const Declaration<BoxCollider> boxDeclaration =
    Declaration<BoxCollider>("BoxCollider").Base<Collider>().Property("size", &BoxCollider::size, &BoxCollider::SetSize);

}  // namespace

void BoxCollider::SetSize(Vector3 size) {
  size_ = size;
  ShapeChanged();
}

WorldShape BoxCollider::PlaceShape() const {
  const Transform& t = transform();
  // The box takes half extents: size (2, 4, 6) at scale (1, 0.5, 1) gives (1, 1, 3).
  return WorldShape::Box(t.TransformPoint(center()), t.rotation(), Vector3::Scale(size_, t.lossyScale()) * 0.5f);
}

}  // namespace Engine
