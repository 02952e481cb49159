#pragma once

#include "game/enemies/weapons/enemy_weapon.h"

// The Gurnik's plain props: each adds nothing to an enemy weapon and switches no outline on;
// they differ only in what the level data makes of them.
namespace Weapons::Gurnik {

class Anchor : public EnemyWeapon {};
class BombDrum : public EnemyWeapon {};
class Helmet : public EnemyWeapon {};
class Rocket : public EnemyWeapon {};
class Gurnik : public EnemyWeapon {};
class GurnikShield : public EnemyWeapon {};

}  // namespace Weapons::Gurnik
