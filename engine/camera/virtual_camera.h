#pragma once

#include <cstdint>

#include "engine/camera/camera_state.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Engine {

template <class T>
class Declaration;

// A camera position the rig's brain can show: it keeps `followOffset` (world space) from its
// follow target, catching up over `damping` seconds per axis, frames `orthographicSize`, and
// shakes with the CameraNoise on its object. The live one is the active virtual camera
// activated most recently; on activation it jumps straight to its target.
class VirtualCamera final : public Behaviour {
 public:
  const Ref<Transform>& follow() const { return follow_; }
  void SetFollow(Ref<Transform> target) { follow_ = std::move(target); }
  Vector3 followOffset() const { return followOffset_; }
  void SetFollowOffset(Vector3 offset) { followOffset_ = offset; }
  // Seconds to cover nearly all (99%) of the way to the target, per axis; 0 follows at once.
  Vector3 damping() const { return damping_; }
  void SetDamping(Vector3 damping) { damping_ = damping; }
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }

  // What the camera shows, noise included, as of the last rig step.
  const CameraState& state() const { return state_; }
  // Grows each time the camera is activated; the largest among active cameras is live.
  std::uint64_t activationOrder() const { return activationOrder_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class CameraSystem;
  static const Declaration<VirtualCamera> declaration_;
  // Follows the target by `deltaTime` seconds and shakes; moves the object to the framed spot.
  void UpdateState(float deltaTime);

  Ref<Transform> follow_;
  Vector3 followOffset_{0.0f, 0.0f, -10.0f};
  Vector3 damping_{1.0f, 1.0f, 1.0f};
  float orthographicSize_ = 5.0f;
  CameraState state_;
  std::uint64_t activationOrder_ = 0;
  bool snapPending_ = true;
};

}  // namespace Engine
