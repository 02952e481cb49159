/*
 * Shows the app version and opens the privacy page or the consent form. The consent path checks
 * the region first, then starts the ad service's flow and reports through a callback; outside the
 * region, or on an error, it ends in the same warning.
 */
#include "game/panels/setting_panel.h"

#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/platform/application.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/service_system.h"

namespace Panels {
namespace {

const Engine::Declaration<SettingPanel> settingPanelDeclaration =
    Engine::Declaration<SettingPanel>("SettingPanel")
        .Base<Panel>()
        .Field("versionText", &SettingPanel::versionText)
        .Field("linkConfig", &SettingPanel::linkConfig)
        .Method("OpenPrivacy", &SettingPanel::OpenPrivacy)
        .Method("ManagerExistingPrivacySettings", &SettingPanel::ManagerExistingPrivacySettings);

}  // namespace

void SettingPanel::Awake() {
  if (versionText) versionText->SetText("v" + Engine::Application::version());
}

void SettingPanel::OpenPrivacy() {
  if (linkConfig) Engine::Application::OpenURL(linkConfig->privacyUrl);
}

void SettingPanel::ManagerExistingPrivacySettings() {
  if (!CheckIsGdprRegion()) {
    ShowCmpFormUnavailable();
    return;
  }
  // The warning function is static, so the lambda captures nothing and does not need the panel to
  // exist when the flow ends.
  LoadAndShowCmpFlow([](bool shown, const std::string&) {
    if (!shown) ShowCmpFormUnavailable();
  });
}

bool SettingPanel::CheckIsGdprRegion() const {
  return Engine::ServiceSystem::Current().ads().sdkConfiguration().consentGeography == Engine::ConsentGeography::Gdpr;
}

void SettingPanel::LoadAndShowCmpFlow(std::function<void(bool, const std::string&)> onCompleted) {
  Engine::ServiceSystem::Current().ads().ShowConsentFlow(
      [onCompleted = std::move(onCompleted)](const std::optional<Engine::AdError>& error) {
        if (!onCompleted) return;
        if (error) {
          onCompleted(false, std::string(Engine::AdErrorCodeName(error->code)));
        } else {
          onCompleted(true, CmpShownMessage);
        }
      });
}

void SettingPanel::ShowCmpFormUnavailable() { Engine::Debug::LogWarning("CMP Form Unavailable"); }

}  // namespace Panels
