#pragma once

#include <string>
#include <vector>

#include "game/enemies/baton_enemy.h"

namespace Characters::Gurnik {

// The Gurnik baton fighter: its blow is judged earlier in the clip and it idles with variants.
class ArmGurnikEnemy : public BatonEnemy {
 public:
  std::vector<std::string> BodyPartNames() const override;
  void ChangeIdleAnimationState(bool acceptDuplicate) override { ChangeIdleVariant(acceptDuplicate); }
  float WaitToInvokeAttackComplete() const override { return 0.22f; }

 protected:
  // Also draws a second idle variant at the end of each patrol leg.
  void Awake() override;
};

}  // namespace Characters::Gurnik
