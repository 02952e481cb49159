#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/ui/enemy_count.h"

namespace Ui {

// The row of enemy icons: one per enemy of the level, the first living one turning dead at
// each kill. The row owns the icons it makes.
class EnemyStatus : public Engine::Behaviour {
 public:
  // A fresh row of `count` living icons; none for 0 or less.
  void SetEnemyCount(int count);
  void Clear();
  void AddEnemyDead();

  const std::vector<Engine::Ref<EnemyCount>>& enemyCounts() const { return _enemyCounts; }

  Engine::Ref<EnemyCount> enemyCountTemplate;

 private:
  std::vector<Engine::Ref<EnemyCount>> _enemyCounts;
};

}  // namespace Ui
