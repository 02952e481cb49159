#pragma once

#include "game/characters/hero_piece.h"

namespace Characters {

// An extra mesh of the hero worn only with the skins that show it.
class HeroProp : public HeroPiece {};

}  // namespace Characters
