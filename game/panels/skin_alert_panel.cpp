/*
 * Offers one locked skin in return for a rewarded ad and then lets the game flow go on.
 * CheckToShow has to run first, since it picks the skin that Show presents and UnlockSkin gives.
 * Claiming raises the ad request, and the matching response unlocks, equips and saves. Claimed or
 * not, the offer ends in Hide, which moves the flow on.
 */
#include "game/panels/skin_alert_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/tasks/delay_wait.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "game/core/constants.h"
#include "game/core/raise_event.h"
#include "game/core/util.h"
#include "game/managers/character_manager.h"
#include "game/managers/game_manager.h"
#include "game/ui/fader.h"

namespace Panels {
namespace {

const Engine::Declaration<SkinAlertPanel> skinAlertPanelDeclaration =
    Engine::Declaration<SkinAlertPanel>("SkinAlertPanel")
        .Base<Panel>()
        .Field("claimButton", &SkinAlertPanel::claimButton)
        .Field("closeText", &SkinAlertPanel::closeText)
        .Field("skinImages", &SkinAlertPanel::skinImages)
        .Field("blinkObjects", &SkinAlertPanel::blinkObjects)
        .Field("titleImage", &SkinAlertPanel::titleImage)
        .Field("game_CurrentLevelId", &SkinAlertPanel::game_CurrentLevelId)
        .Field("game_CurrentSkinId", &SkinAlertPanel::game_CurrentSkinId)
        .Field("event_SaveData", &SkinAlertPanel::event_SaveData)
        .Field("event_RewardedAdsShow", &SkinAlertPanel::event_RewardedAdsShow)
        .Method("Hide", &SkinAlertPanel::Hide)
        .Method("ClaimSkinByAds", &SkinAlertPanel::ClaimSkinByAds)
        .Method("OnEventRewardedAdsSuccessResponse", &SkinAlertPanel::OnEventRewardedAdsSuccessResponse);

template <std::size_t N>
bool Listed(const std::array<int, N>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Only the claim button is wired here; Hide is declared by name in the table above.
void SkinAlertPanel::Awake() {
  if (claimButton)
    claimButton->onClick().AddListener([self = Engine::Ref<SkinAlertPanel>(this)] {
      if (self) self->ClaimSkinByAds();
    });
}

// Filters the locked skins down to listed ones and draws one at random. If 3, 5 and 8 qualify and
// 5 was offered last, the draw is between 3 and 8; if only 5 is left, there is no offer.
bool SkinAlertPanel::CheckToShow() {
  if (!Listed(Korvo::Constants::ShowSkinAlertLevels, game_CurrentLevelId.value())) return false;
  const Managers::CharacterManager* characters = Managers::CharacterManager::Instance();
  if (!characters) return false;
  std::vector<int> candidates;
  for (const Managers::HeroSkin* skin : characters->GetHeroLockedSkins())
    if (skin->id != _prevSkinId && Listed(Korvo::Constants::ShowSkinAlertSkinIds, skin->id)) candidates.push_back(skin->id);
  if (candidates.empty()) return false;
  // Both ids are set by the check itself, so the next check passes over this skin even if the
  // caller never shows it. Do not call this merely to ask.
  _skinId = _prevSkinId = candidates[static_cast<std::size_t>(Engine::RandomSource().Range(0, static_cast<int>(candidates.size())))];
  Engine::Debug::Log("SetSkinAlert " + std::to_string(_skinId));
  return true;
}

// Pictures are found by exact name, so skin 7 needs an object called "7". The others are switched
// off, since an earlier offer may have left one on.
bool SkinAlertPanel::SetSkinAlert() {
  const std::string name = std::to_string(_skinId);
  const auto picture = std::find_if(skinImages.begin(), skinImages.end(),
                                    [&name](const Engine::Ref<Engine::GameObject>& image) { return image && image->name() == name; });
  if (picture == skinImages.end()) {
    Hide();
    return false;
  }
  for (const Engine::Ref<Engine::GameObject>& image : skinImages)
    if (image) image->SetActive(image == *picture);
  Engine::Transform& transform = (*picture)->transform();
  // Starts from nothing so that the tween has a full range to grow through.
  Ui::Fader::SetScale(transform, 0.0f);
  Ui::Fader::Scale(transform, 1.0f, PictureTime).SetEase(Engine::Ease::InOutBack);
  return true;
}

void SkinAlertPanel::Show() {
  // Without a picture the offer has already closed and the flow gone on: nothing more to show.
  if (!SetSkinAlert()) return;
  // The animations run unawaited, so Show returns while their delays are still pending.
  ShowTitleAnim().Forget();
  if (closeText) {
    Ui::Fader::SetAlpha(*closeText, 0.0f);
    RevealCloseText().Forget();
  }
  PlayBlinkAnim();
  Panel::Show();
}

Engine::Task<> SkinAlertPanel::ShowTitleAnim() {
  if (!titleImage) co_return;
  titleImage->gameObject().SetActive(false);
  co_await Engine::Delay(TitleDelay);
  // The image may have gone during the delay, so it is tested again before use.
  if (!titleImage) co_return;
  titleImage->gameObject().SetActive(true);
  Ui::Fader::PopIn(*titleImage, TitleStartScale, TitleTime, Engine::Ease::InOutBack);
}

// The text starts to fade in after 2 s and is fully visible at about 2.3 s.
Engine::Task<> SkinAlertPanel::RevealCloseText() {
  co_await Engine::Delay(CloseTextDelay);
  if (closeText) Ui::Fader::Fade(*closeText, 1.0f, CloseTextFadeTime);
}

// Each object is hidden and gets its own random delay of up to a second, so they come on out of
// step. The callback holds its own Ref and tests it, as the object may be gone by then.
void SkinAlertPanel::PlayBlinkAnim() {
  Engine::RandomSource random;
  for (const Engine::Ref<Engine::GameObject>& blink : blinkObjects) {
    if (!blink) continue;
    blink->SetActive(false);
    Utils::Util::ActionDelay(
        [blink] {
          if (blink) blink->SetActive(true);
        },
        random.Range(0.0f, 1.0f))
        .Forget();
  }
}

void SkinAlertPanel::ClaimSkinByAds() { Korvo::RaiseEvent(event_RewardedAdsShow, std::string(SkinAlertPlacement)); }

void SkinAlertPanel::OnEventRewardedAdsSuccessResponse(const Korvo::Ads::AdResult& adResult) {
  if (adResult.placement == SkinAlertPlacement) UnlockSkin();
}

void SkinAlertPanel::UnlockSkin() {
  if (Managers::CharacterManager* characters = Managers::CharacterManager::Instance()) characters->UnlockHeroSkin(_skinId);
  // Equipping comes before the save event, so that whoever handles it reads the new skin id.
  game_CurrentSkinId.SetValue(_skinId);
  Korvo::RaiseEvent(event_SaveData);
  Hide();
}

// UnlockSkin and a missing picture both leave through here. Callers must not advance the flow
// themselves, or it would move on twice.
void SkinAlertPanel::Hide() {
  if (Managers::GameManager* game = Managers::GameManager::Instance()) game->NextLevelOrShowPopUp();
  Panel::Hide();
}

}  // namespace Panels
