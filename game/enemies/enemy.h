#pragma once

#include "game/characters/character.h"

namespace Characters {

// Base of every enemy kind and boss: a figure whose main body is simulated while it lives.
class Enemy : public Character {};

}  // namespace Characters
