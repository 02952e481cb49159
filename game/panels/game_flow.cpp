/*
 * Sets startLevel on the current GameManager; without one, nothing happens.
 */
#include "game/panels/game_flow.h"

#include "game/managers/game_manager.h"

namespace Panels {

void GameFlow::Play() {
  if (Managers::GameManager* game = Managers::GameManager::Instance()) game->startLevel = true;
}

}  // namespace Panels
