/*
 * Marks an icon dead in two ways: the flag, which EnemyStatus reads to find the next living icon,
 * and the overlay that the player sees.
 */
#include "game/ui/enemy_count.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"

namespace Ui {
namespace {

const Engine::Declaration<EnemyCount> enemyCountDeclaration = Engine::Declaration<EnemyCount>("EnemyCount")
                                                                  .Field("countImage", &EnemyCount::countImage)
                                                                  .Field("deadImage", &EnemyCount::deadImage)
                                                                  .Field("isDead", &EnemyCount::isDead);

}  // namespace

void EnemyCount::SetDead() {
  // Set even when there is no overlay to show.
  isDead = true;
  if (deadImage) deadImage->gameObject().SetActive(true);
}

}  // namespace Ui
