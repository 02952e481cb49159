#pragma once

#include "game/enemies/weapons/enemy_weapon.h"

namespace Weapons {

// A helmet an enemy wears, outlined from its first frame.
class Helmet : public EnemyWeapon {
 public:
  static constexpr float OutlineWidth = 2.0f;

 protected:
  void Start() override { EnableOutline(OutlineWidth); }
};

}  // namespace Weapons
