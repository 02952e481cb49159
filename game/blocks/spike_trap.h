#pragma once

#include "game/blocks/kill_hazard.h"

namespace Blocks {

// A bed of spikes that kills what walks into it.
class SpikeTrap final : public KillHazard {};

}  // namespace Blocks
