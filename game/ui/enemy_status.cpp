/*
 * Builds a row of icons from a template and marks them dead in the order they were made, keeping
 * them in one list that a new count replaces.
 */
#include "game/ui/enemy_status.h"

#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/data/declaration.h"
#include "engine/data/instantiate.h"

namespace Ui {
namespace {

const Engine::Declaration<EnemyStatus> enemyStatusDeclaration =
    Engine::Declaration<EnemyStatus>("EnemyStatus").Field("enemyCountTemplate", &EnemyStatus::enemyCountTemplate);

}  // namespace

void EnemyStatus::SetEnemyCount(int count) {
  // Comes before the template check, so the old row goes even when no new one can be made.
  Clear();
  if (!enemyCountTemplate) return;
  for (int i = 0; i < count; ++i) _enemyCounts.emplace_back(Engine::Instantiate(enemyCountTemplate.get(), &transform()));
}

void EnemyStatus::Clear() {
  for (const Engine::Ref<EnemyCount>& icon : _enemyCounts)
    if (icon) Engine::Destroy(&icon->gameObject());
  _enemyCounts.clear();
}

void EnemyStatus::AddEnemyDead() {
  for (const Engine::Ref<EnemyCount>& icon : _enemyCounts) {
    // An icon that no longer exists is passed over and does not use up the kill.
    if (icon && !icon->isDead) {
      icon->SetDead();
      return;
    }
  }
}

}  // namespace Ui
