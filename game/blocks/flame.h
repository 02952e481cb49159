#pragma once

#include "game/blocks/kill_hazard.h"

namespace Blocks {

// A fire that kills what walks into it and sets a hero it kills on fire; an enemy dies without
// the effect.
class Flame final : public KillHazard {
 protected:
  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Blocks
