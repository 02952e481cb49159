/*
 * Runs the camera-rig step and picks the live virtual camera by its activation order, drawn from
 * this system's counter in VirtualCamera::OnEnable.
 */
#include "engine/camera/camera_system.h"

#include <algorithm>

#include "engine/core/time.h"

namespace Engine {

void CameraSystem::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(width, 1);
  screenHeight_ = std::max(height, 1);
}

VirtualCamera* CameraSystem::LiveVirtualCamera() const {
  VirtualCamera* live = nullptr;
  virtualCameras_.ForEachLive([&live](VirtualCamera& camera) {
    if (!live || camera.activationOrder() > live->activationOrder()) live = &camera;
  });
  return live;
}

void CameraSystem::OnCameraRig() {
  const float deltaTime = Time::deltaTime();
  // States are refreshed first, so the live camera handed to a brain already carries this step's
  // state.
  virtualCameras_.ForEachLive([deltaTime](VirtualCamera& camera) { camera.UpdateState(deltaTime); });
  brains_.ForEachLive([this, deltaTime](CameraBrain& brain) { brain.UpdateCamera(LiveVirtualCamera(), deltaTime); });
}

}  // namespace Engine
