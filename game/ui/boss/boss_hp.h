#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/ui/boss/boss_hp_item.h"

namespace Ui::Boss {

// The health bar over a boss: one segment per hit point, in display order.
class BossHp : public Engine::Behaviour {
 public:
  // Drains the first segment still full; nothing when none is.
  void OnAddDamage();
  // Every segment full again.
  void Clear();

  std::vector<Engine::Ref<BossHpItem>> bossHpItems;
};

}  // namespace Ui::Boss
