#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

// Where a camera of the rig is, which way it looks and how much it shows.
struct CameraState {
  Vector3 position;
  Quaternion rotation;
  float orthographicSize = 5.0f;

  // The state `t` (0..1) of the way from `from` to `to`.
  static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

}  // namespace Engine
