#pragma once

#include "game/enemies/weapons/enemy_weapon.h"

namespace Weapons {

// The baton fighters' club; it is never outlined.
class Baton : public EnemyWeapon {};

}  // namespace Weapons
