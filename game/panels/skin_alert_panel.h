#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/events/game_event.h"
#include "engine/events/reference.h"
#include "engine/tasks/task.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/panels/panel.h"
#include "game/services/ad_result.h"

namespace Panels {

// The skin offer between a win and the flow's next step on a few levels: one locked skin of a
// short list, given and equipped for a rewarded ad. Closing it, with or without the skin,
// continues the game flow.
class SkinAlertPanel : public Panel {
 public:
  static constexpr const char* SkinAlertPlacement = "skin_alert";
  static constexpr float PictureTime = 0.3f;
  static constexpr float TitleDelay = 0.3f;
  static constexpr float TitleTime = 0.3f;
  static constexpr float TitleStartScale = 3.0f;
  static constexpr float CloseTextDelay = 2.0f;
  static constexpr float CloseTextFadeTime = 0.3f;

  // Whether to offer a skin now (the level, as advanced by the win, is an offer level and a
  // listed skin other than the last offered one is locked); on true the skin is chosen.
  bool CheckToShow();
  void Show() override;
  // Continues the flow, then closes.
  void Hide() override;
  // Shows the chosen skin's picture; without one the offer closes at once and false is returned.
  bool SetSkinAlert();
  Engine::Task<> ShowTitleAnim();
  void PlayBlinkAnim();
  void ClaimSkinByAds();
  // The rewarded ad's close; pays only for its own placement.
  void OnEventRewardedAdsSuccessResponse(const Korvo::Ads::AdResult& adResult);
  // Gives and equips the offered skin, then closes.
  void UnlockSkin();
  int skinId() const { return _skinId; }

  Engine::Ref<Engine::Button> claimButton;
  Engine::Ref<Engine::Text> closeText;
  // One picture per offerable skin, each named by its id.
  std::vector<Engine::Ref<Engine::GameObject>> skinImages;
  std::vector<Engine::Ref<Engine::GameObject>> blinkObjects;
  Engine::Ref<Engine::Image> titleImage;
  Engine::IntReference game_CurrentLevelId;
  Engine::IntReference game_CurrentSkinId;
  Engine::GameEvent* event_SaveData = nullptr;
  Engine::StringGameEvent* event_RewardedAdsShow = nullptr;

 protected:
  void Awake() override;

 private:
  Engine::Task<> RevealCloseText();

  int _skinId = 0;
  int _prevSkinId = 0;
};

}  // namespace Panels
