#pragma once

#include <string>
#include <vector>

#include "game/enemies/fly_enemy.h"

namespace Characters::Gurnik {

// The Gurnik flyer: it hovers on the four numbered "Fly" variants and draws a new one after every
// patrol leg.
class FlyGurnikEnemy : public FlyEnemy {
 public:
  std::vector<std::string> BodyPartNames() const override;
  void ChangeIdleAnimationState(bool acceptDuplicate) override { ChangeIdleVariant(acceptDuplicate, HoverState); }

  static constexpr const char* HoverState = "Fly";

 protected:
  void Awake() override;
};

}  // namespace Characters::Gurnik
