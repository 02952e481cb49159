#pragma once

#include <vector>

#include "game/managers/sfx_data.h"

namespace Managers {

// The sound-effect table: clips by id, variants included. Read-only at run time.
struct SoundData {
  std::vector<SfxData> sfxData;
};

}  // namespace Managers
