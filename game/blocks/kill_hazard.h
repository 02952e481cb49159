#pragma once

#include "engine/physics/collider.h"
#include "game/blocks/block.h"

namespace Blocks {

// A prop that kills every live character whose "Player" or "Enemy" collider enters it, once.
class KillHazard : public Block {
 protected:
  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Blocks
