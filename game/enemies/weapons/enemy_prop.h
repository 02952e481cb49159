#pragma once

#include "game/enemies/weapons/enemy_weapon.h"

namespace Weapons {

// A plain prop an enemy carries, outlined thinly from its first frame.
class EnemyProp : public EnemyWeapon {
 public:
  static constexpr float OutlineWidth = 0.75f;

 protected:
  void Start() override { EnableOutline(OutlineWidth); }
};

}  // namespace Weapons
