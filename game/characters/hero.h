#pragma once

#include "game/characters/character.h"

namespace Characters {

// The player's figure.
class Hero : public Character {
 public:
  // The thin outline of the close-up and the preview.
  void ChangeOutlineWidth();
};

}  // namespace Characters
