#pragma once

#include "game/characters/hero_piece.h"
#include "game/core/hero_head_type.h"

namespace Characters {

// One head variant of the hero; a skin shows the first variant of its head type.
class HeroHead : public HeroPiece {
 public:
  Korvo::HeroHeadType type = Korvo::HeroHeadType::Tv1;
};

}  // namespace Characters
