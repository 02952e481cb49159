#pragma once

#include "engine/camera/camera_state.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"

namespace Engine {

// Sits on the camera the rig drives and puts it where the live virtual camera is. When another
// virtual camera goes live it blends, in scaled time over defaultBlendDuration seconds shaped by
// blendCurve, from what the camera showed at the switch; a duration of 0 cuts. The first
// virtual camera it ever shows is a cut too. With no live virtual camera the camera stays.
class CameraBrain final : public Behaviour {
 public:
  float defaultBlendDuration() const { return defaultBlendDuration_; }
  void SetDefaultBlendDuration(float seconds) { defaultBlendDuration_ = seconds; }
  // Over 0..1, from 0 (the old view) to 1 (the new one).
  const AnimationCurve& blendCurve() const { return blendCurve_; }
  void SetBlendCurve(AnimationCurve curve) { blendCurve_ = std::move(curve); }

  // The virtual camera shown (the destination during a blend).
  const Ref<VirtualCamera>& activeVirtualCamera() const { return live_; }
  bool isBlending() const { return blending_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class CameraSystem;
  // Follows `live` (null when none) by `deltaTime` seconds and moves the camera.
  void UpdateCamera(VirtualCamera* live, float deltaTime);
  CameraState CurrentState() const;
  void Apply(const CameraState& state);

  float defaultBlendDuration_ = 2.0f;
  AnimationCurve blendCurve_ = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  Ref<VirtualCamera> live_;
  bool hadLive_ = false;
  bool blending_ = false;
  CameraState blendFrom_;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
};

}  // namespace Engine
