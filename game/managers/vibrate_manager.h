#pragma once

#include "engine/core/behaviour.h"
#include "engine/events/variable.h"
#include "engine/platform/haptic_preset.h"
#include "game/core/scene_instance.h"

namespace Managers {

// Plays a preset pattern of the haptics library while vibration is switched on.
class VibrateManager : public Engine::Behaviour, public Korvo::SceneInstance<VibrateManager> {
 public:
  void Vibrate(Engine::HapticPreset presetType) const;

  // The vibration setting; a missing one reads as off.
  const Engine::BoolVariable* game_VibrateEnable = nullptr;

 protected:
  void Awake() override { RegisterNewest(this); }
};

}  // namespace Managers
