#include "game/managers/game_manager.h"

#include "engine/data/declaration.h"

namespace Managers {
namespace {

const Engine::Declaration<GameManager> gameManagerDeclaration =
    Engine::Declaration<GameManager>("GameManager").Field("var_LoseCount", &GameManager::var_LoseCount);

}  // namespace

void GameManager::ResetFlags() {
  startLevel = false;
  finishLevel = false;
  var_LoseCount.SetValue(0);
}

}  // namespace Managers
