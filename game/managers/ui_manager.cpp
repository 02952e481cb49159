/*
 * Opens and closes the game's panels by name, so that callers need no reference to the panel
 * itself. The four public methods log the request and then resolve the name through GetPanel.
 * ShowPanel and HidePanel leave the work to the panel's own Show and Hide, while ActivePanel and
 * InactivePanel switch its game object directly.
 */
#include "game/managers/ui_manager.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "game/core/panel_name.h"

namespace Managers {
namespace {

const Engine::Declaration<UiManager> uiManagerDeclaration =
    Engine::Declaration<UiManager>("UiManager")
        .Field("homePanel", &UiManager::homePanel)
        .Field("inGamePanel", &UiManager::inGamePanel)
        .Field("settingPanel", &UiManager::settingPanel)
        .Field("winPanel", &UiManager::winPanel)
        .Field("losePanel", &UiManager::losePanel)
        .Field("tutorialPanel", &UiManager::tutorialPanel)
        .Field("shopPanel", &UiManager::shopPanel)
        .Field("skinAlertPanel", &UiManager::skinAlertPanel)
        .Field("rateUsPanel", &UiManager::rateUsPanel)
        .Method("ShowPanel", &UiManager::ShowPanel)
        .Method("HidePanel", &UiManager::HidePanel)
        .Method("ActivePanel", &UiManager::ActivePanel)
        .Method("InactivePanel", &UiManager::InactivePanel);

}  // namespace

void UiManager::ShowPanel(const std::string& panelName) {
  // Logged before the lookup, so a name that GetPanel rejects still appears in the log ahead of
  // the exception.
  Engine::Debug::Log("Show panel: " + panelName);
  GetPanel(panelName).Show();
}

void UiManager::HidePanel(const std::string& panelName) {
  Engine::Debug::Log("Hide panel: " + panelName);
  GetPanel(panelName).Hide();
}

void UiManager::ActivePanel(const std::string& panelName) {
  Engine::Debug::Log("Active panel: " + panelName);
  // Bypasses Show, so whatever a panel does there does not run on this path.
  GetPanel(panelName).gameObject().SetActive(true);
}

void UiManager::InactivePanel(const std::string& panelName) {
  Engine::Debug::Log("Inactive panel: " + panelName);
  GetPanel(panelName).gameObject().SetActive(false);
}

Panels::Panel& UiManager::GetPanel(const std::string& panelName) const {
  using Korvo::PanelName;
  // Holds addresses of the references, so building the table touches no panel and only the
  // matching one is dereferenced. A new panel needs a row here besides its field and declaration.
  const std::pair<const char*, const Engine::Ref<Panels::Panel>*> panels[] = {
      {PanelName::Home, &homePanel},       {PanelName::InGame, &inGamePanel}, {PanelName::Setting, &settingPanel},
      {PanelName::Win, &winPanel},         {PanelName::Lose, &losePanel},     {PanelName::Tutorial, &tutorialPanel},
      {PanelName::Shop, &shopPanel},       {PanelName::SkinAlert, &skinAlertPanel},
      {PanelName::RateUs, &rateUsPanel},
  };
  // Compares the text exactly, case included. The match is dereferenced without a test, so a panel
  // must be assigned before it is asked for by name.
  for (const auto& [name, panel] : panels)
    if (panelName == name) return **panel;
  // Reached when no row matches, an empty name included unless a row has one; returning a
  // reference leaves no way to answer "none".
  throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'panelName')");
}

}  // namespace Managers
