#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace Managers {

// One background and the inclusive range of level template numbers that show it.
struct BgData {
  Engine::Ref<Engine::GameObject> bgObject;
  int minLevel = 0;
  int maxLevel = 0;
};

}  // namespace Managers
