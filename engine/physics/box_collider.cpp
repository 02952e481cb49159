#include "engine/physics/box_collider.h"

#include "engine/core/transform.h"

namespace Engine {

WorldShape BoxCollider::worldShape() const {
  const Transform& t = transform();
  return WorldShape::Box(t.TransformPoint(center()), t.rotation(), Vector3::Scale(size_, t.lossyScale()) * 0.5f);
}

}  // namespace Engine
