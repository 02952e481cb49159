#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/enemies/shield_enemy.h"
#include "game/enemies/weapons/gurnik_gear.h"

namespace Characters::Gurnik {

// The Gurnik shield bearer: a shorter wait before its push, and the gears it wears scatter when
// it dies.
class ShieldGurnikEnemy : public ShieldEnemy {
 public:
  std::vector<std::string> BodyPartNames() const override;
  // Every gear falls loose, then the enemy's death.
  void SetDead() override;
  float waitToAttackComplete() const override { return 0.1f; }

  // Loose gears worn by the enemy (level data; may be empty).
  std::vector<Engine::Ref<Weapons::Gurnik::Gear>> gears;
};

}  // namespace Characters::Gurnik
