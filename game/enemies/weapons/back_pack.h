#pragma once

#include "game/enemies/weapons/enemy_weapon.h"

namespace Weapons::FireEnemy {

// The fire carrier's fuel pack, outlined from its first frame.
class BackPack : public EnemyWeapon {
 public:
  static constexpr float OutlineWidth = 2.0f;

 protected:
  void Start() override { EnableOutline(OutlineWidth); }
};

}  // namespace Weapons::FireEnemy
