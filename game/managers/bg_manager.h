#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/events/variable.h"
#include "game/core/scene_instance.h"
#include "game/managers/bg_data.h"

namespace Managers {

// Shows the one background whose level range holds the loaded template number.
class BgManager : public Engine::Behaviour, public Korvo::SceneInstance<BgManager> {
 public:
  // The first entry whose range holds the number, else the first entry; every other
  // background is hidden. An empty list changes nothing.
  void SetBackground();

  // The template number loaded last; a missing one reads as 0.
  const Engine::IntVariable* var_ResourceLevelId = nullptr;
  // In order of preference.
  std::vector<BgData> bgData;

 protected:
  void Awake() override { RegisterNewest(this); }
};

}  // namespace Managers
