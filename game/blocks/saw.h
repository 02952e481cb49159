#pragma once

#include "game/blocks/kill_hazard.h"

namespace Blocks {

// A spinning blade that kills what walks into it.
class Saw final : public KillHazard {};

}  // namespace Blocks
