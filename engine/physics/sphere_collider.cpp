/*
 * Places a sphere in the world from its local centre, its radius and the transform's scale.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/data/declaration.h"

namespace Engine {
namespace {

const Declaration<SphereCollider> sphereDeclaration = Declaration<SphereCollider>("SphereCollider")
                                                          .Base<Collider>()
                                                          .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);

}  // namespace

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

WorldShape SphereCollider::PlaceShape() const {
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  // A scale of (1, -3, 2) gives 3, so mirroring does not matter and the sphere stays round.
  const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  const Vector3 c = t.TransformPoint(center());
  // Both segment ends at one point make the round shape a sphere.
  return WorldShape::Round(c, c, radius_ * scale);
}

}  // namespace Engine
