/*
 * Moves its object to the live virtual camera's state, either directly or as a blend from the view
 * saved at the switch. UpdateCamera runs the blend's clock, CurrentState takes the starting view,
 * and Apply writes the result to the transform and, if present, the Camera.
 */
#include "engine/camera/camera_brain.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/data/declaration.h"
#include "engine/math/mathf.h"

namespace Engine {
namespace {

const Declaration<CameraBrain> declaration =
    Declaration<CameraBrain>("CameraBrain")
        .Property("defaultBlendDuration", &CameraBrain::defaultBlendDuration, &CameraBrain::SetDefaultBlendDuration)
        .Property("blendCurve", &CameraBrain::blendCurve, &CameraBrain::SetBlendCurve);

}  // namespace

void CameraBrain::Awake() { Runtime::Current().GetSystem<CameraSystem>().brains().Add(*this); }

void CameraBrain::OnDestroy() { Runtime::Current().GetSystem<CameraSystem>().brains().Remove(*this); }

CameraState CameraBrain::CurrentState() const {
  const Camera* camera = GetComponent<Camera>();
  return {transform().position(), transform().rotation(), camera ? camera->orthographicSize() : 0.0f};
}

void CameraBrain::Apply(const CameraState& state) {
  transform().SetPosition(state.position);
  transform().SetRotation(state.rotation);
  if (Camera* camera = GetComponent<Camera>()) camera->SetOrthographicSize(state.orthographicSize);
}

void CameraBrain::UpdateCamera(VirtualCamera* live, float deltaTime) {
  // Returning before any change keeps live_ and a running blend, so the same camera coming back
  // carries on without a new one.
  if (!live) return;
  if (live != live_.get()) {
    blending_ = hadLive_ && defaultBlendDuration_ > 0.0f;
    if (blending_) {
      // Taken from the object itself, so a switch during a blend starts from the mixed view.
      blendFrom_ = CurrentState();
      blendElapsed_ = 0.0f;
      // Copied so that changing the default during a blend affects only later ones.
      blendDuration_ = defaultBlendDuration_;
    }
    live_ = live;
    hadLive_ = true;
  } else if (blending_) {
    blendElapsed_ += deltaTime;
    blending_ = blendElapsed_ < blendDuration_;
  }
  if (!blending_) {
    Apply(live->state());
    return;
  }
  const float t = Mathf::Clamp01(blendCurve_.Evaluate(blendElapsed_ / blendDuration_));
  Apply(CameraState::Lerp(blendFrom_, live->state(), t));
}

}  // namespace Engine
