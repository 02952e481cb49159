#pragma once

#include <cstdint>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/system.h"
#include "engine/rendering/component_roster.h"

namespace Engine {

class Runtime;

// The run's cameras and their rig. In the camera-rig phase every live virtual camera follows
// its target, then every brain moves its camera after the live virtual camera. Holds the
// screen size the cameras project onto (portrait 1080 x 1920 until the platform sets it).
class CameraSystem final : public System {
 public:
  explicit CameraSystem(Runtime&) {}

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // Sizes below one pixel are taken as one.
  void SetScreenSize(int width, int height);

  // The active, enabled virtual camera activated most recently; null when none is.
  VirtualCamera* LiveVirtualCamera() const;
  std::uint64_t NextActivationOrder() { return ++activations_; }

  ComponentRoster<Camera>& cameras() { return cameras_; }
  ComponentRoster<VirtualCamera>& virtualCameras() { return virtualCameras_; }
  ComponentRoster<CameraBrain>& brains() { return brains_; }
  void OnCameraRig() override;

 private:
  int screenWidth_ = 1080;
  int screenHeight_ = 1920;
  std::uint64_t activations_ = 0;
  ComponentRoster<Camera> cameras_;
  ComponentRoster<VirtualCamera> virtualCameras_;
  ComponentRoster<CameraBrain> brains_;
};

}  // namespace Engine
