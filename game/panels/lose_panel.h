#pragma once

#include "engine/core/ref.h"
#include "engine/events/game_event.h"
#include "engine/events/reference.h"
#include "engine/tasks/task.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/panels/panel.h"

namespace Panels {

// The lose screen: a retry after the first loss of a level, and from the second a revive
// through a rewarded ad or a no-thanks that retries.
class LosePanel : public Panel {
 public:
  static constexpr const char* RevivePlacement = "revive";
  static constexpr int LossesBeforeRevive = 2;
  static constexpr float NoThanksDelay = 2.0f;
  static constexpr float NoThanksFadeTime = 0.3f;
  static constexpr float SoundDelay = 0.3f;
  static constexpr float TitleDelay = 0.2f;
  static constexpr float TitleTime = 0.5f;
  static constexpr float TitleStartScale = 3.0f;

  void Show() override;
  void Hide() override;
  Engine::Task<> ShowFailImageAnim();
  void Retry();
  void Revive();

  Engine::Ref<Engine::Button> retryButton;
  Engine::Ref<Engine::Button> reviveButton;
  Engine::Ref<Engine::Button> noThanksButton;
  Engine::Ref<Engine::Image> failImage;
  Engine::IntReference var_LoseCount;
  Engine::StringGameEvent* event_RewardedAdsShow = nullptr;
  Engine::GameEvent* event_MrecAdsShow = nullptr;
  Engine::GameEvent* event_BannerAdsShow = nullptr;

 protected:
  void Awake() override;

 private:
  void FindNoThanksText();
  Engine::Task<> RevealNoThanks();

  Engine::Ref<Engine::Text> _noThanksText;
};

}  // namespace Panels
