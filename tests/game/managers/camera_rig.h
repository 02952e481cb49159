#pragma once

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/managers/camera_manager.h"

namespace Testing {

// A rig as the play scene holds it: an orthographic main camera with the brain 10 units in
// front of the origin, the main, slow and shop virtual cameras (noise on the first two; main on,
// the others off) and the camera manager wired to them.
struct CameraRig {
  Engine::Camera* camera = nullptr;
  Engine::CameraBrain* brain = nullptr;
  Engine::VirtualCamera* main = nullptr;
  Engine::VirtualCamera* slow = nullptr;
  Engine::VirtualCamera* shop = nullptr;
  Managers::CameraManager* manager = nullptr;

  CameraRig() {
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    brain = cameraObject->AddComponent<Engine::CameraBrain>();
    main = MakeVirtualCamera("CM Main", true, true);
    slow = MakeVirtualCamera("CM Slow", true, false);
    shop = MakeVirtualCamera("CM Shop", false, false);
    Engine::GameObject* managerObject = Engine::GameObject::Create("CameraManager");
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<Managers::CameraManager>();
    manager->cameraBrain = brain;
    manager->mainCamera = main;
    manager->slowCamera = slow;
    manager->shopCamera = shop;
    managerObject->SetActive(true);
  }

  static Engine::VirtualCamera* MakeVirtualCamera(const char* name, bool noise, bool on) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->transform().SetPosition(Engine::Vector3(0, 0, -10));
    auto* camera = object->AddComponent<Engine::VirtualCamera>();
    if (noise) object->AddComponent<Engine::CameraNoise>()->SetAmplitudeGain(0.0f);
    object->SetActive(on);
    return camera;
  }

  float MainGain() const { return main->GetComponent<Engine::CameraNoise>()->amplitudeGain(); }
  float SlowGain() const { return slow->GetComponent<Engine::CameraNoise>()->amplitudeGain(); }
};

}  // namespace Testing
