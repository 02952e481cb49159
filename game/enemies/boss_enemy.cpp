#include "game/enemies/boss_enemy.h"

#include "engine/data/declaration.h"

namespace Characters {
namespace {

const Engine::Declaration<BossEnemy> bossEnemyDeclaration = Engine::Declaration<BossEnemy>("BossEnemy").Base<Enemy>();

}  // namespace
}  // namespace Characters
