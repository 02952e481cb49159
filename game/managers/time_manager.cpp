/*
 * Switches the game between normal and slow time. Aiming and warnings use the enable and disable
 * pair, which does nothing while SlowMotionWhenCharacterDead holds _smoothSlowMotion.
 */
#include "game/managers/time_manager.h"

#include "engine/core/time.h"
#include "engine/data/declaration.h"
#include "engine/tasks/delay_wait.h"
#include "game/characters/aim_controller.h"

namespace Managers {
namespace {

const Engine::Declaration<TimeManager> timeManagerDeclaration =
    Engine::Declaration<TimeManager>("TimeManager")
        .Method("EnableSlowMotion", &TimeManager::EnableSlowMotion)
        .Method("DisableSlowMotion", &TimeManager::DisableSlowMotion);

bool PlayerIsAiming() {
  const Characters::AimController* aim = Characters::AimController::Instance();
  return aim && aim->IsAiming();
}

}  // namespace

void TimeManager::EnableSlowMotion() {
  if (!_smoothSlowMotion) SetTimeScale(SlowFactor);
}

void TimeManager::DisableSlowMotion() {
  if (!_smoothSlowMotion) SetTimeScale(DefaultTimeScale);
}

Engine::Task<> TimeManager::SlowMotionWhenCharacterDead() {
  _smoothSlowMotion = true;
  SetTimeScale(SlowFactor);
  // The wait is in game time: 1 s * 0.1 = 0.1 s, which at a scale of 0.1 lasts one real second.
  co_await Engine::Delay(SlowLength * SlowFactor);
  _smoothSlowMotion = false;
  // An aiming player keeps the slow scale, since EnableSlowMotion was ignored during the wait.
  if (!PlayerIsAiming()) SetTimeScale(DefaultTimeScale);
}

void TimeManager::SetTimeScale(float scale) {
  Engine::Time::SetTimeScale(scale);
  // At scale 0.1 the step is 0.002 s, which keeps 50 physics steps per real second.
  Engine::Time::SetFixedDeltaTime(Engine::Time::timeScale() * DefaultFixedDeltaTime);
}

}  // namespace Managers
