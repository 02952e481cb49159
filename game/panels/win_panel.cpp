/*
 * Pays out a win and decides what follows it. Show resets the spinner and starts the delayed
 * reveals. Both ways of earning, the default coins and the rewarded ad, pay through Pay and leave
 * through Hide. Hide opens the skin offer or advances the game flow, using _earnRewardAtLevelId to
 * tell whether this level's reward was already earned by an ad.
 */
#include "game/panels/win_panel.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/tasks/delay_wait.h"
#include "game/core/constants.h"
#include "game/core/raise_event.h"
#include "game/managers/game_manager.h"
#include "game/managers/level_manager.h"
#include "game/ui/fader.h"

namespace Panels {
namespace {

const Engine::Declaration<WinPanel> winPanelDeclaration =
    Engine::Declaration<WinPanel>("WinPanel")
        .Base<Panel>()
        .Field("closeButtonImage", &WinPanel::closeButtonImage)
        .Field("stageClear", &WinPanel::stageClear)
        .Field("earnRewardButton", &WinPanel::earnRewardButton)
        .Field("skinAlertPanel", &WinPanel::skinAlertPanel)
        .Field("game_CurrentLevelId", &WinPanel::game_CurrentLevelId)
        .Field("game_Coins", &WinPanel::game_Coins)
        .Field("event_SaveData", &WinPanel::event_SaveData)
        .Field("event_CoinsChange", &WinPanel::event_CoinsChange)
        .Field("event_BannerAdsShow", &WinPanel::event_BannerAdsShow)
        .Field("event_MrecAdsShow", &WinPanel::event_MrecAdsShow)
        .Field("event_RewardedAdsShow", &WinPanel::event_RewardedAdsShow)
        .Method("EarnDefaultCoins", &WinPanel::EarnDefaultCoins)
        .Method("EarnRewardByAds", &WinPanel::EarnRewardByAds)
        .Method("OnEventRewardedAdsSuccessResponse", &WinPanel::OnEventRewardedAdsSuccessResponse);

}  // namespace

// The spinner is not in the declared fields, so it is looked up among the children, and only while
// the Ref is empty.
void WinPanel::FindSpinner() {
  if (!adsSpinner) adsSpinner = GetComponentInChildren<Ui::AdsSpinner>(true);
}

void WinPanel::Awake() {
  FindSpinner();
  if (earnRewardButton)
    earnRewardButton->onClick().AddListener([self = Engine::Ref<WinPanel>(this)] {
      if (self) self->EarnRewardByAds();
    });
  if (closeButtonImage) Ui::Fader::SetAlpha(*closeButtonImage, 0.0f);
}

void WinPanel::Show() {
  if (Managers::LevelManager* levels = Managers::LevelManager::Instance()) levels->SetUpTemporary();
  if (closeButtonImage) Ui::Fader::SetAlpha(*closeButtonImage, 0.0f);
  RevealCloseButton().Forget();
  FindSpinner();  // a screen shown before it was ever active has not been created yet
  if (adsSpinner) adsSpinner->ResetSpinner();
  Korvo::RaiseEvent(event_MrecAdsShow);
  ShowStageClearAnim().Forget();
  Panel::Show();
}

// The image starts to fade in after 2 s and is opaque at about 2.3 s.
Engine::Task<> WinPanel::RevealCloseButton() {
  co_await Engine::Delay(CloseButtonDelay);
  if (closeButtonImage) Ui::Fader::Fade(*closeButtonImage, 1.0f, CloseButtonFadeTime);
}

Engine::Task<> WinPanel::ShowStageClearAnim() {
  if (!stageClear) co_return;
  stageClear->gameObject().SetActive(false);
  co_await Engine::Delay(TitleDelay);
  // The title image may have gone during the delay, so it is tested a second time.
  if (!stageClear) co_return;
  stageClear->gameObject().SetActive(true);
  Ui::Fader::PopIn(*stageClear, TitleStartScale, TitleTime);
}

// The balance is updated before the events, so their handlers read the new total: 100 coins plus
// 50 are seen as 150.
void WinPanel::Pay(int coins) {
  game_Coins.SetValue(game_Coins.value() + coins);
  Korvo::RaiseEvent(event_SaveData);
  Korvo::RaiseEvent(event_CoinsChange);
}

void WinPanel::EarnDefaultCoins() {
  Pay(Korvo::Constants::DefaultAdsSpinCoins);
  Hide();
}

void WinPanel::EarnRewardByAds() {
  // The spinner is stopped before the ad is requested, because the reward is read from it only
  // when the response arrives. Disabling the button prevents a second request.
  if (adsSpinner) adsSpinner->SetDisable();
  if (earnRewardButton) earnRewardButton->interactable = false;
  Korvo::RaiseEvent(event_RewardedAdsShow, std::string(EarnCoinsPlacement));
}

void WinPanel::OnEventRewardedAdsSuccessResponse(const Korvo::Ads::AdResult& adResult) {
  if (adResult.placement == EarnCoinsPlacement) DoEarnRewardByAds();
}

void WinPanel::DoEarnRewardByAds() {
  Pay(adsSpinner ? adsSpinner->GetCoinReward() : 0);
  // Has to be set before Hide, which compares it with the current level. Without a spinner the
  // payout is 0, but the level is still marked.
  _earnRewardAtLevelId = game_CurrentLevelId.value();
  Hide();
}

void WinPanel::Hide() {
  // Always asked first: a true answer has chosen the skin, which a rewarded payout then passes over.
  const bool offer = skinAlertPanel && skinAlertPanel->CheckToShow();
  // An ad reward earned at level 12 leaves both numbers at 12, so the offer is skipped and the
  // flow moves on. At level 13 they differ and an offer can show again.
  if (offer && _earnRewardAtLevelId != game_CurrentLevelId.value())
    skinAlertPanel->Show();
  else if (Managers::GameManager* game = Managers::GameManager::Instance())
    game->NextLevelOrShowPopUp();
  // Raised on both paths, whether the offer or the next step follows.
  Korvo::RaiseEvent(event_BannerAdsShow);
  Panel::Hide();
}

}  // namespace Panels
