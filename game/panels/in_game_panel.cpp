/*
 * Forwards level and kill events to the enemy row and the combo banner, which are looked up among
 * the children. Each entry point repeats the lookup first, so an event that arrives before Awake
 * still finds them, and a missing widget is skipped.
 */
#include "game/panels/in_game_panel.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"

namespace Panels {
namespace {

const Engine::Declaration<InGamePanel> inGamePanelDeclaration =
    Engine::Declaration<InGamePanel>("InGamePanel")
        .Base<Panel>()
        .Method("OnStartLevel", &InGamePanel::OnStartLevel)
        .Method("UpdateEnemyStatus", &InGamePanel::UpdateEnemyStatus);

}  // namespace

void InGamePanel::FindWidgets() {
  if (!_enemyStatus) _enemyStatus = GetComponentInChildren<Ui::EnemyStatus>();
  if (!_combo) _combo = GetComponentInChildren<Ui::Combo>();
}

// Resets both widgets before the object goes on. A show after OnStartLevel clears the row again.
void InGamePanel::Show() {
  FindWidgets();
  if (_combo) _combo->ResetCombo();
  if (_enemyStatus) _enemyStatus->Clear();
  Panel::Show();
}

void InGamePanel::OnStartLevel(const Korvo::StartLevel& startLevel) {
  FindWidgets();
  if (_enemyStatus) _enemyStatus->SetEnemyCount(startLevel.enemyCount);
}

void InGamePanel::UpdateEnemyStatus() {
  FindWidgets();
  if (_enemyStatus) _enemyStatus->AddEnemyDead();
  if (_combo) _combo->OnEnemyDead();
}

}  // namespace Panels
