/*
 * Fits the baton fighter to the Gurnik rig, leaving the strike and patrol to the base class and
 * adding only a hook on the patrol's end.
 */
#include "game/enemies/arm_gurnik_enemy.h"

#include "engine/data/declaration.h"
#include "game/core/util.h"

namespace Characters::Gurnik {
namespace {

const Engine::Declaration<ArmGurnikEnemy> armGurnikEnemyDeclaration =
    Engine::Declaration<ArmGurnikEnemy>("ArmGurnikEnemy").Base<BatonEnemy>();

}  // namespace

std::vector<std::string> ArmGurnikEnemy::BodyPartNames() const { return Utils::Util::GetGurnikBodyPartNames(); }

void ArmGurnikEnemy::Awake() {
  BatonEnemy::Awake();
  // Must follow the base Awake, which binds movableProperty; earlier, the reference would be
  // empty.
  if (movableProperty) movableProperty->onMoveFinish = [this] { ChangeIdleAnimationState(false); };
}

}  // namespace Characters::Gurnik
