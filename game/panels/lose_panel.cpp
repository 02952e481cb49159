/*
 * Picks the buttons of the lose screen from the loss count and runs two timed effects beside it.
 * Show sets the buttons, raises the MREC event and starts the title animation, plus the delayed
 * no-thanks text when a revive is offered. Retry and no-thanks share one path through the
 * GameManager and then Hide, which raises the banner event. Revive just raises an event and leaves
 * the screen open.
 */
#include "game/panels/lose_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/tasks/delay_wait.h"
#include "game/core/raise_event.h"
#include "game/core/sfx.h"
#include "game/managers/game_manager.h"
#include "game/managers/sound_manager.h"
#include "game/ui/fader.h"

namespace Panels {
namespace {

const Engine::Declaration<LosePanel> losePanelDeclaration = Engine::Declaration<LosePanel>("LosePanel")
                                                                .Base<Panel>()
                                                                .Field("retryButton", &LosePanel::retryButton)
                                                                .Field("reviveButton", &LosePanel::reviveButton)
                                                                .Field("noThanksButton", &LosePanel::noThanksButton)
                                                                .Field("failImage", &LosePanel::failImage)
                                                                .Field("var_LoseCount", &LosePanel::var_LoseCount)
                                                                .Field("event_RewardedAdsShow", &LosePanel::event_RewardedAdsShow)
                                                                .Field("event_MrecAdsShow", &LosePanel::event_MrecAdsShow)
                                                                .Field("event_BannerAdsShow", &LosePanel::event_BannerAdsShow)
                                                                .Method("Retry", &LosePanel::Retry)
                                                                .Method("Revive", &LosePanel::Revive);

void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

}  // namespace

void LosePanel::FindNoThanksText() {
  if (!_noThanksText && noThanksButton) _noThanksText = noThanksButton->GetComponent<Engine::Text>();
}

void LosePanel::Awake() {
  FindNoThanksText();
  const Engine::Ref<LosePanel> self(this);
  // The braced list holds copies of the Refs, which still point to the same two buttons, so both
  // get the Retry listener.
  for (const Engine::Ref<Engine::Button>& button : {retryButton, noThanksButton})
    if (button)
      button->onClick().AddListener([self] {
        if (self) self->Retry();
      });
  if (reviveButton)
    reviveButton->onClick().AddListener([self] {
      if (self) self->Revive();
    });
}

void LosePanel::Show() {
  FindNoThanksText();  // a screen shown before it was ever active has not been created yet
  // With a count of 1 the retry button shows alone; from 2 on, revive and no-thanks replace it.
  const bool revive = var_LoseCount.value() >= LossesBeforeRevive;
  SetShown(retryButton, !revive);
  SetShown(reviveButton, revive);
  SetShown(noThanksButton, revive);
  if (revive && _noThanksText) {
    // The text is made transparent before the delayed reveal starts, since an earlier showing may
    // have left it fully visible.
    Ui::Fader::SetAlpha(*_noThanksText, 0.0f);
    RevealNoThanks().Forget();
  }
  Korvo::RaiseEvent(event_MrecAdsShow);
  ShowFailImageAnim().Forget();
  Panel::Show();
}

// The text starts to appear 2.0 s after the show and is fully visible at about 2.3 s. It is tested
// again because it may have gone during the wait.
Engine::Task<> LosePanel::RevealNoThanks() {
  co_await Engine::Delay(NoThanksDelay);
  if (_noThanksText) Ui::Fader::Fade(*_noThanksText, 1.0f, NoThanksFadeTime);
}

// The sound plays at 0.3 s, the title appears at 0.5 s and its pop-in from triple size ends at
// about 1.0 s. The sound does not depend on failImage being set.
Engine::Task<> LosePanel::ShowFailImageAnim() {
  if (failImage) failImage->gameObject().SetActive(false);
  co_await Engine::Delay(SoundDelay);
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(Korvo::Sfx::Lose, 1.0f);
  co_await Engine::Delay(TitleDelay);
  if (!failImage) co_return;
  failImage->gameObject().SetActive(true);
  Ui::Fader::PopIn(*failImage, TitleStartScale, TitleTime);
}

void LosePanel::Retry() {
  // The game is told to retry before the screen closes; without a GameManager the screen still
  // closes.
  if (Managers::GameManager* game = Managers::GameManager::Instance()) game->Retry();
  Hide();
}

// Passes the placement name with the event, so that a listener can tell this rewarded ad from
// others.
void LosePanel::Revive() { Korvo::RaiseEvent(event_RewardedAdsShow, std::string(RevivePlacement)); }

void LosePanel::Hide() {
  Korvo::RaiseEvent(event_BannerAdsShow);
  Panel::Hide();
}

}  // namespace Panels
