/*
 * Adds a worn bomb to the bomb thrower, tying it to this enemy on waking and dropping it once the
 * base death handling has run. Both steps are skipped when no such bomb is set.
 */
#include "game/enemies/bomb_gurnik_enemy.h"

#include "engine/data/declaration.h"
#include "game/core/util.h"

namespace Characters::Gurnik {
namespace {

const Engine::Declaration<BombGurnikEnemy> bombGurnikEnemyDeclaration =
    Engine::Declaration<BombGurnikEnemy>("BombGurnikEnemy").Base<BombEnemy>().Field("decorateBomb", &BombGurnikEnemy::decorateBomb);

}  // namespace

void BombGurnikEnemy::Awake() {
  BombEnemy::Awake();
  if (decorateBomb) decorateBomb->SetEnemy(this);
}

std::vector<std::string> BombGurnikEnemy::BodyPartNames() const { return Utils::Util::GetGurnikBodyPartNames(); }

void BombGurnikEnemy::SetDead() {
  BombEnemy::SetDead();
  if (decorateBomb) decorateBomb->Drop();
}

}  // namespace Characters::Gurnik
