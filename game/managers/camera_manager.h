#pragma once

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/tasks/task.h"
#include "game/core/scene_instance.h"

namespace Managers {

// Owns the camera rig: the main follow camera, the slow close-up camera of the last kill and
// the shop camera, the switches between them, the follow target, a timed shake, the zoom
// adjustment and the test of whether a collider is on screen.
class CameraManager : public Engine::Behaviour, public Korvo::SceneInstance<CameraManager> {
 public:
  // Intensity is the noise's amplitude gain, held for `time` seconds of game time.
  void Shake(float intensity, float time);
  // Whether the collider's world box lies in or crosses the view of the camera the rig drives.
  bool CheckObjectIsVisible(const Engine::Collider* col) const;
  // All three cameras follow `target`; the main camera goes off for 0.01 s of game time.
  Engine::Task<> SetTarget(Engine::Transform* target);
  void EnableMainCamera();
  void EnableSlowCamera();
  // Blends to the shop camera over `time` seconds.
  void EnableShopCamera(float time);
  // Grows the main and slow cameras' orthographic size by `change`.
  void SetSizeChange(float change);

  // The next enemy death switches to the slow camera.
  bool enableSlowCamera = false;
  Engine::Ref<Engine::CameraBrain> cameraBrain;
  Engine::Ref<Engine::VirtualCamera> mainCamera;
  Engine::Ref<Engine::VirtualCamera> slowCamera;
  Engine::Ref<Engine::VirtualCamera> shopCamera;

  static constexpr float SlowCameraBlend = 0.2f;
  static constexpr float TargetSwitchDelay = 0.01f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Blend duration, then which camera is on.
  void Switch(float blend, bool main, bool slow, bool shop);
  void SetShakeGain(float gain);

  Engine::Ref<Engine::CameraNoise> _mainCameraPerlin;
  Engine::Ref<Engine::CameraNoise> _slowCameraPerlin;
  float _shakeTimeCount = 0.0f;
  float _startingIntensity = 0.0f;
  float _shakeTime = 0.0f;
};

}  // namespace Managers
