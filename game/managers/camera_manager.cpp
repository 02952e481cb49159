/*
 * Drives three virtual cameras through one brain. The Enable methods all go through Switch, which
 * sets the blend time, turns one camera on and the others off. Shake writes a gain into the noise
 * parts that Awake looked up, and Update counts the time down and ends it.
 */
#include "game/managers/camera_manager.h"

#include "engine/camera/camera.h"
#include "engine/camera/geometry_utility.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/math/mathf.h"
#include "engine/tasks/delay_wait.h"

namespace Managers {
namespace {

const Engine::Declaration<CameraManager> cameraManagerDeclaration =
    Engine::Declaration<CameraManager>("CameraManager")
        .Field("enableSlowCamera", &CameraManager::enableSlowCamera)
        .Field("cameraBrain", &CameraManager::cameraBrain)
        .Field("mainCamera", &CameraManager::mainCamera)
        .Field("slowCamera", &CameraManager::slowCamera)
        .Field("shopCamera", &CameraManager::shopCamera)
        .Method("EnableMainCamera", &CameraManager::EnableMainCamera)
        .Method("EnableSlowCamera", &CameraManager::EnableSlowCamera)
        .Method("EnableShopCamera", &CameraManager::EnableShopCamera)
        .Method("SetSizeChange", &CameraManager::SetSizeChange);

Engine::CameraNoise* NoiseOf(const Engine::Ref<Engine::VirtualCamera>& camera) {
  return camera ? camera->GetComponent<Engine::CameraNoise>() : nullptr;
}

void SetActive(const Engine::Ref<Engine::VirtualCamera>& camera, bool on) {
  if (camera) camera->gameObject().SetActive(on);
}

void GrowSize(const Engine::Ref<Engine::VirtualCamera>& camera, float change) {
  if (camera) camera->SetOrthographicSize(camera->orthographicSize() + change);
}

}  // namespace

void CameraManager::Awake() {
  RegisterNewest(this);
  _mainCameraPerlin = NoiseOf(mainCamera);
  _slowCameraPerlin = NoiseOf(slowCamera);
}

// A new shake replaces a running one: the gain is overwritten, not added, and the countdown starts
// over.
void CameraManager::Shake(float intensity, float time) {
  SetShakeGain(intensity);
  _startingIntensity = intensity;
  _shakeTime = time;
  _shakeTimeCount = time;
}

void CameraManager::Update() {
  if (_shakeTimeCount <= 0.0f) return;
  _shakeTimeCount -= Engine::Time::deltaTime();
  // The gain is touched only once the time has run out, so the shake keeps full strength and then
  // stops. With a time of 0.2 and a count of -0.01 the share is 1.05, clamped to 1, which gives a
  // gain of 0. The count was above zero before this frame, so `_shakeTime` is not zero here.
  if (_shakeTimeCount <= 0.0f)
    SetShakeGain(Engine::Mathf::Lerp(_startingIntensity, 0.0f, Engine::Mathf::Clamp01(1.0f - _shakeTimeCount / _shakeTime)));
}

void CameraManager::SetShakeGain(float gain) {
  if (_mainCameraPerlin) _mainCameraPerlin->SetAmplitudeGain(gain);
  if (_slowCameraPerlin) _slowCameraPerlin->SetAmplitudeGain(gain);
}

// Tests the collider's bounding box rather than its shape, so the answer can be yes while the
// shape itself is just out of view. A missing collider, brain or camera reads as not visible.
bool CameraManager::CheckObjectIsVisible(const Engine::Collider* col) const {
  if (!col || !cameraBrain) return false;
  const Engine::Camera* camera = cameraBrain->GetComponent<Engine::Camera>();
  if (!camera) return false;
  return Engine::GeometryUtility::TestPlanesAABB(Engine::GeometryUtility::CalculateFrustumPlanes(*camera), col->bounds());
}

Engine::Task<> CameraManager::SetTarget(Engine::Transform* target) {
  const Engine::Ref<Engine::Transform> follow(target);
  // Cameras that are off get the target as well, so a later switch needs no new call.
  for (const auto* camera : {&mainCamera, &slowCamera, &shopCamera})
    if (*camera) (*camera)->SetFollow(follow);
  SetActive(mainCamera, false);
  co_await Engine::Delay(TargetSwitchDelay);
  SetActive(mainCamera, true);
}

// A blend of 0 s makes this a cut.
void CameraManager::EnableMainCamera() { Switch(0.0f, true, false, false); }

void CameraManager::EnableSlowCamera() { Switch(SlowCameraBlend, false, true, false); }

void CameraManager::EnableShopCamera(float time) { Switch(time, false, false, true); }

void CameraManager::Switch(float blend, bool main, bool slow, bool shop) {
  // Set before the cameras change, so that this switch already uses the new duration.
  if (cameraBrain) cameraBrain->SetDefaultBlendDuration(blend);
  SetActive(mainCamera, main);
  SetActive(slowCamera, slow);
  SetActive(shopCamera, shop);
}

// Changes add up: from a size of 5, two calls with 0.5 end at 6, and a negative value shrinks the
// view. The shop camera keeps its size.
void CameraManager::SetSizeChange(float change) {
  GrowSize(mainCamera, change);
  GrowSize(slowCamera, change);
}

}  // namespace Managers
