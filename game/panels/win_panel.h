#pragma once

#include "engine/core/ref.h"
#include "engine/events/game_event.h"
#include "engine/events/reference.h"
#include "engine/tasks/task.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/panels/panel.h"
#include "game/panels/skin_alert_panel.h"
#include "game/services/ad_result.h"
#include "game/ui/ads_spinner.h"

namespace Panels {

// The win screen: preloads the next level while open, pays the default coins on its close
// control or the spinner's zone after a rewarded ad, then hands over to the skin offer or to the
// game flow's next step.
class WinPanel : public Panel {
 public:
  static constexpr const char* EarnCoinsPlacement = "earn_coins";
  static constexpr float CloseButtonDelay = 2.0f;
  static constexpr float CloseButtonFadeTime = 0.3f;
  static constexpr float TitleDelay = 0.5f;
  static constexpr float TitleTime = 0.5f;
  static constexpr float TitleStartScale = 3.0f;

  void Show() override;
  void Hide() override;
  Engine::Task<> ShowStageClearAnim();
  // The close control: the default coins.
  void EarnDefaultCoins();
  // The reward button: stops the needle and asks for the rewarded ad.
  void EarnRewardByAds();
  // The rewarded ad's close; pays only for its own placement.
  void OnEventRewardedAdsSuccessResponse(const Korvo::Ads::AdResult& adResult);
  void DoEarnRewardByAds();

  Engine::Ref<Engine::Image> closeButtonImage;
  Engine::Ref<Engine::Image> stageClear;
  Engine::Ref<Engine::Button> earnRewardButton;
  Engine::Ref<Ui::AdsSpinner> adsSpinner;
  Engine::Ref<SkinAlertPanel> skinAlertPanel;
  Engine::IntReference game_CurrentLevelId;
  Engine::IntReference game_Coins;
  Engine::GameEvent* event_SaveData = nullptr;
  Engine::GameEvent* event_CoinsChange = nullptr;
  Engine::GameEvent* event_BannerAdsShow = nullptr;
  Engine::GameEvent* event_MrecAdsShow = nullptr;
  Engine::StringGameEvent* event_RewardedAdsShow = nullptr;

 protected:
  void Awake() override;

 private:
  void FindSpinner();
  Engine::Task<> RevealCloseButton();
  void Pay(int coins);

  int _earnRewardAtLevelId = 0;
};

}  // namespace Panels
