#pragma once

#include <string>
#include <vector>

#include "game/enemies/enemy.h"

namespace Characters::Gurnik {

// A Gurnik that never attacks: it idles with variants, dies at the hero's touch and counts for
// the win.
class HarmlessGurnikEnemy : public Enemy {
 public:
  std::vector<std::string> BodyPartNames() const override;
  void ChangeIdleAnimationState(bool acceptDuplicate) override { ChangeIdleVariant(acceptDuplicate); }
};

}  // namespace Characters::Gurnik
