#pragma once

#include "engine/core/ref.h"
#include "game/core/start_level.h"
#include "game/panels/panel.h"
#include "game/ui/combo.h"
#include "game/ui/enemy_status.h"

namespace Panels {

// The screen over a level in play: the enemy icons and the kill-streak banner, both reset on
// every show and driven by the level-start and kill events.
class InGamePanel : public Panel {
 public:
  void Show() override;
  void OnStartLevel(const Korvo::StartLevel& startLevel);
  // Each enemy death; the count the kill event carries is not used.
  void UpdateEnemyStatus();

 protected:
  void Awake() override { FindWidgets(); }

 private:
  // The row and the banner, looked up again while missing (a screen shown before it was ever
  // active has not found them yet).
  void FindWidgets();

  Engine::Ref<Ui::EnemyStatus> _enemyStatus;
  Engine::Ref<Ui::Combo> _combo;
};

}  // namespace Panels
