#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/enemies/bomb_enemy.h"
#include "game/enemies/weapons/bomb.h"

namespace Characters::Gurnik {

// The Gurnik bomb thrower: a quicker release, four idle variants, and a second bomb worn as
// decoration that is never thrown and falls loose at its death.
class BombGurnikEnemy : public BombEnemy {
 public:
  std::vector<std::string> BodyPartNames() const override;
  // The thrower's death, then the decorative bomb falls loose.
  void SetDead() override;
  void ChangeIdleAnimationState(bool acceptDuplicate) override { ChangeIdleVariant(acceptDuplicate); }
  float WaitToInvokeAttackComplete() const override { return 0.325f; }

  // The worn bomb (level data; may be none).
  Engine::Ref<Weapons::Bomb> decorateBomb;

 protected:
  void Awake() override;
};

}  // namespace Characters::Gurnik
