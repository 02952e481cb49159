/*
 * Moves a virtual camera toward its follow target and records what it shows. CameraSystem calls
 * UpdateState in its rig step; OnEnable prepares that step by taking a new activation order and
 * asking for a jump instead of a damped move.
 */
#include "engine/camera/virtual_camera.h"

#include <cmath>

#include "engine/camera/camera_noise.h"
#include "engine/camera/camera_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/data/declaration.h"

namespace Engine {

const Declaration<VirtualCamera> VirtualCamera::declaration_ =
    Declaration<VirtualCamera>("VirtualCamera")
        .Field("follow", &VirtualCamera::follow_)
        .Property("followOffset", &VirtualCamera::followOffset, &VirtualCamera::SetFollowOffset)
        .Property("damping", &VirtualCamera::damping, &VirtualCamera::SetDamping)
        .Property("orthographicSize", &VirtualCamera::orthographicSize, &VirtualCamera::SetOrthographicSize);
namespace {

// The share of the remaining way covered in `deltaTime` when 99% is covered in `damping`.
float DampFraction(float damping, float deltaTime) {
  // Also keeps the division below away from zero.
  if (damping <= 0.0f) return 1.0f;
  // Exponential decay makes the result independent of the frame rate: with a damping of 1, a step
  // of 0.5 covers 90%, and two such steps leave 0.1 × 0.1 = 1%, the same as one step of 1.
  return 1.0f - std::exp(-std::log(100.0f) * deltaTime / damping);
}

}  // namespace

void VirtualCamera::Awake() { Runtime::Current().GetSystem<CameraSystem>().virtualCameras().Add(*this); }

void VirtualCamera::OnDestroy() { Runtime::Current().GetSystem<CameraSystem>().virtualCameras().Remove(*this); }

void VirtualCamera::OnEnable() {
  activationOrder_ = Runtime::Current().GetSystem<CameraSystem>().NextActivationOrder();
  snapPending_ = true;
}

void VirtualCamera::UpdateState(float deltaTime) {
  Transform& own = transform();
  // Without a follow target the camera's own position is the target, so it stays where it is.
  const Vector3 target = follow_ ? follow_->position() + followOffset_ : own.position();
  Vector3 position = own.position();
  if (snapPending_) {
    position = target;
    snapPending_ = false;
  } else {
    for (int axis = 0; axis < 3; ++axis)
      position[axis] += (target[axis] - position[axis]) * DampFraction(damping_[axis], deltaTime);
  }
  // The position is stored without the shake; otherwise the next step would start its damping from
  // a shaken spot and the noise would build up.
  own.SetPosition(position);
  const Quaternion rotation = own.rotation();
  CameraNoise* noise = GetComponent<CameraNoise>();
  const Vector3 shake = noise ? noise->Advance(deltaTime) : Vector3::zero();
  state_ = {position + rotation * shake, rotation, orthographicSize_};
}

}  // namespace Engine
