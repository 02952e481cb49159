#pragma once

#include <array>
#include <span>

#include "engine/math/bounds.h"
#include "engine/math/plane.h"

namespace Engine {

class Camera;

// Visibility tests against a camera's view volume.
class GeometryUtility {
 public:
  // The six planes bounding the camera's view, normals pointing inward, in the order left,
  // right, bottom, top, near, far.
  static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
  // Whether the box lies inside the planes or crosses any of them: false only when it is wholly
  // on the outer side of one plane.
  static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

}  // namespace Engine
