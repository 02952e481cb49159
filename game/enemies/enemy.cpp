#include "game/enemies/enemy.h"

#include "engine/data/declaration.h"

namespace Characters {
namespace {

const Engine::Declaration<Enemy> enemyDeclaration = Engine::Declaration<Enemy>("Enemy").Base<Character>();

}  // namespace
}  // namespace Characters
