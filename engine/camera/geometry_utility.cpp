/*
 * Turns a camera's transform, clip planes and half extents into six world-space planes, and tests
 * axis-aligned boxes against such planes. The two halves share one convention: normals point
 * inward, so a negative distance means outside.
 */
#include "engine/camera/geometry_utility.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/transform.h"

namespace Engine {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
  const Transform& t = camera.transform();
  const Quaternion rotation = t.rotation();
  const Vector3 origin = t.position();
  // A normal is only rotated, while a point is also moved by the camera's position; the
  // transform's scale plays no part.
  const auto plane = [&](Vector3 localNormal, Vector3 localPoint) {
    return Plane(rotation * localNormal, origin + rotation * localPoint);
  };
  const Vector3 nearPoint(0, 0, camera.nearClipPlane());
  const Vector3 farPoint(0, 0, camera.farClipPlane());
  if (camera.orthographic()) {
    const Vector2 half = camera.HalfExtentsAt(0.0f);
    return {plane(Vector3::right(), Vector3(-half.x, 0, 0)), plane(Vector3::left(), Vector3(half.x, 0, 0)),
            plane(Vector3::up(), Vector3(0, -half.y, 0)),    plane(Vector3::down(), Vector3(0, half.y, 0)),
            plane(Vector3::forward(), nearPoint),             plane(Vector3::back(), farPoint)};
  }
  // The side planes pass through the eye; at depth 1 the view spans ±slope.
  const Vector2 slope = camera.HalfExtentsAt(1.0f);
  // With a slope of 0.5 the left edge of the view runs along (-0.5, 0, 1), and its dot product
  // with the normal (1, 0, 0.5) is zero, so the plane contains that edge.
  return {plane(Vector3(1, 0, slope.x), Vector3::zero()),  plane(Vector3(-1, 0, slope.x), Vector3::zero()),
          plane(Vector3(0, 1, slope.y), Vector3::zero()),  plane(Vector3(0, -1, slope.y), Vector3::zero()),
          plane(Vector3::forward(), nearPoint),              plane(Vector3::back(), farPoint)};
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
  for (const Plane& p : planes) {
    // The box's farthest reach along the normal.
    const float reach = std::fabs(p.normal.x) * bounds.extents.x + std::fabs(p.normal.y) * bounds.extents.y +
                        std::fabs(p.normal.z) * bounds.extents.z;
    // A centre at distance -2 with a reach of 3 still pokes inside; with a reach of 1 the whole
    // box is outside. A box that just touches the plane passes.
    if (p.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
  }
  return true;
}

}  // namespace Engine
