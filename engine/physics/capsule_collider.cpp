/*
 * Turns a capsule's radius, height and axis into a world-space segment with a radius, and
 * registers the three settings as properties. Property writes go through the public setters, so an
 * accepted change ends in ShapeChanged(). The setters store radius and height as given;
 * PlaceShape() deals with negative values and scale.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"

namespace Engine {
namespace {

const Declaration<CapsuleCollider> capsuleDeclaration =
    Declaration<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);

}  // namespace

void CapsuleCollider::SetDirection(int direction) {
  // PlaceShape() indexes vectors with this value, so nothing outside 0..2 may be stored.
  if (direction < 0 || direction > 2) {
    Debug::LogWarning("Capsule direction " + std::to_string(direction) + " is not 0, 1 or 2; it stays " +
                      std::to_string(direction_));
    return;
  }
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

WorldShape CapsuleCollider::PlaceShape() const {
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  const int axis = direction_;
  const float axisScale = std::fabs(s[axis]);
  // The modulo picks the two other axes: for axis 2 they are 0 and 1.
  const float radiusScale = std::max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
  const float radius = std::fabs(radius_) * radiusScale;
  // Half the distance between the cap centres. Height 2 and radius 0.5 along y give 0.5 at unit
  // scale; scaled by 3 in x, the radius is 1.5 and 1 - 1.5 clamps to 0.
  const float half = std::max(std::fabs(height_) * axisScale * 0.5f - radius, 0.0f);
  Vector3 localAxis;
  localAxis[axis] = 1.0f;
  const Vector3 along = t.rotation() * localAxis * half;
  const Vector3 c = t.TransformPoint(center());
  return WorldShape::Round(c - along, c + along, radius);
}

}  // namespace Engine
