/*
 * Hooks the end of each patrol leg so that the flyer changes its hovering animation there; the
 * hook needs the property that the base Awake binds, so that call comes first.
 */
#include "game/enemies/fly_gurnik_enemy.h"

#include "engine/data/declaration.h"
#include "game/core/util.h"

namespace Characters::Gurnik {
namespace {

const Engine::Declaration<FlyGurnikEnemy> flyGurnikEnemyDeclaration =
    Engine::Declaration<FlyGurnikEnemy>("FlyGurnikEnemy").Base<FlyEnemy>();

}  // namespace

void FlyGurnikEnemy::Awake() {
  FlyEnemy::Awake();
  // The callback is stored in the property, so it holds a Ref and tests it instead of relying on
  // this flyer still existing.
  if (flyableProperty)
    flyableProperty->onMoveFinish = [flyer = Engine::Ref<FlyGurnikEnemy>(this)] {
      if (flyer) flyer->ChangeIdleAnimationState(false);
    };
}

std::vector<std::string> FlyGurnikEnemy::BodyPartNames() const { return Utils::Util::GetGurnikBodyPartNames(); }

}  // namespace Characters::Gurnik
