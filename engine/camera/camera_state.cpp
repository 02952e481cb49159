/*
 * Blends two camera states part by part, rotation spherically and the rest linearly: sizes 4 and 6
 * at 0.5 give 5.
 */
#include "engine/camera/camera_state.h"

#include "engine/math/mathf.h"

namespace Engine {

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
  return {Vector3::Lerp(from.position, to.position, t), Quaternion::Slerp(from.rotation, to.rotation, t),
          Mathf::Lerp(from.orthographicSize, to.orthographicSize, t)};
}

}  // namespace Engine
