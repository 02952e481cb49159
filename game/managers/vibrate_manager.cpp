/*
 * Passes a preset to the device when the setting is assigned and true, reading it on each call so
 * that a change applies from the next request.
 */
#include "game/managers/vibrate_manager.h"

#include "engine/data/declaration.h"
#include "engine/platform/device.h"

namespace Managers {
namespace {

const Engine::Declaration<VibrateManager> vibrateManagerDeclaration =
    Engine::Declaration<VibrateManager>("VibrateManager").Field("game_VibrateEnable", &VibrateManager::game_VibrateEnable);

}  // namespace

void VibrateManager::Vibrate(Engine::HapticPreset presetType) const {
  if (game_VibrateEnable && game_VibrateEnable->value()) Engine::Device::PlayHaptic(presetType);
}

}  // namespace Managers
