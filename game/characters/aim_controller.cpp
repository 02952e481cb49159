#include "game/characters/aim_controller.h"

#include "engine/data/declaration.h"
#include "engine/input/input.h"
#include "game/characters/hero.h"
#include "game/managers/time_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<AimController> aimControllerDeclaration =
    Engine::Declaration<AimController>("AimController")
        .Method("ActiveAim", &AimController::ActiveAim)
        .Method("DisableAim", &AimController::DisableAim);

void SetSlowMotion(bool on) {
  Managers::TimeManager* time = Managers::TimeManager::Instance();
  if (!time) return;
  if (on) time->EnableSlowMotion();
  else time->DisableSlowMotion();
}

}  // namespace

void AimController::SetHero(Hero* hero) { _hero = hero; }

Hero* AimController::hero() const { return _hero.get(); }

void AimController::DisableAim() {
  active = false;
  _isHolding = false;
}

void AimController::Update() {
  if (!active) return;
  if (Engine::Input::GetMouseButtonDown(0)) {
    _isHolding = true;
    SetSlowMotion(true);
  }
  if (_isHolding && Engine::Input::GetMouseButtonUp(0)) {
    _isHolding = false;
    SetSlowMotion(false);
  }
}

}  // namespace Characters
