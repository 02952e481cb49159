#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/panels/panel.h"

namespace Managers {

// Carries out the four screen events by screen name: show and hide run a screen's own
// behaviour, activate and deactivate only switch its object. An unknown name throws
// std::out_of_range naming "panelName" after the log line.
class UiManager : public Engine::Behaviour {
 public:
  void ShowPanel(const std::string& panelName);
  void HidePanel(const std::string& panelName);
  void ActivePanel(const std::string& panelName);
  void InactivePanel(const std::string& panelName);
  Panels::Panel& GetPanel(const std::string& panelName) const;

  Engine::Ref<Panels::Panel> homePanel;
  Engine::Ref<Panels::Panel> inGamePanel;
  Engine::Ref<Panels::Panel> settingPanel;
  Engine::Ref<Panels::Panel> winPanel;
  Engine::Ref<Panels::Panel> losePanel;
  Engine::Ref<Panels::Panel> tutorialPanel;
  Engine::Ref<Panels::Panel> shopPanel;
  Engine::Ref<Panels::Panel> skinAlertPanel;
  Engine::Ref<Panels::Panel> rateUsPanel;
};

}  // namespace Managers
