#pragma once

#include "game/enemies/weapons/enemy_weapon.h"

namespace Weapons {

// A shield bearer's shield, outlined from its first frame.
class Shield : public EnemyWeapon {
 public:
  static constexpr float OutlineWidth = 2.0f;

 protected:
  void Start() override { EnableOutline(OutlineWidth); }
};

}  // namespace Weapons
