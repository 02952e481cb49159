#include "game/managers/level_manager.h"

#include "engine/data/declaration.h"

namespace Managers {
namespace {

const Engine::Declaration<LevelManager> levelManagerDeclaration = Engine::Declaration<LevelManager>("LevelManager");

}  // namespace
}  // namespace Managers
