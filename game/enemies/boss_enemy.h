#pragma once

#include "game/enemies/enemy.h"

namespace Characters {

// Base of the bosses: enemies that take several hits and play their own death sounds.
class BossEnemy : public Enemy {};

}  // namespace Characters
