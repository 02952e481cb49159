#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/core/link_config.h"
#include "game/panels/panel.h"

namespace Panels {

// The settings screen: the version label, the privacy-policy page and the ad service's consent
// form for a user in the consent region. Its switches are widgets of their own.
class SettingPanel : public Panel {
 public:
  static constexpr const char* CmpShownMessage = "The CMP alert was shown successfully.";

  void OpenPrivacy();
  // Reopens the consent form, or warns that it is unavailable.
  void ManagerExistingPrivacySettings();
  bool CheckIsGdprRegion() const;
  // Shows the consent form; the callback gets true and CmpShownMessage, or false and the name
  // of the error's code.
  void LoadAndShowCmpFlow(std::function<void(bool, const std::string&)> onCompleted);
  static void ShowCmpFormUnavailable();

  Engine::Ref<Engine::Text> versionText;
  const Korvo::LinkConfig* linkConfig = nullptr;

 protected:
  void Awake() override;
};

}  // namespace Panels
