#pragma once

#include "game/enemies/enemy.h"

namespace Characters {

// An enemy that never attacks: it idles, dies at the hero's touch and counts for the win.
class HarmlessEnemy : public Enemy {};

}  // namespace Characters
