#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/events/reference.h"
#include "engine/tasks/task.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/link_config.h"
#include "game/panels/panel.h"

namespace Panels {

// The home screen: the play buttons, the shop and settings buttons, the tap-to-start hint and,
// from a remotely set level on, the cross-promotion link. It grows and fades out over 0.2 s
// when hidden; play acts once per showing, so a second tap during the fade does nothing.
class HomePanel : public Panel {
 public:
  static constexpr float HideTime = 0.2f;
  static constexpr float HiddenScale = 2.0f;

  void Play();
  void Show() override;
  void Hide() override;
  Engine::Task<> DoEffectHide();
  void SetButtonsInteractable(bool value);
  void VisitCrossPromotionLink();

  std::vector<Engine::Ref<Engine::Button>> playButtons;
  Engine::Ref<Engine::Button> shopButton;
  Engine::Ref<Engine::Button> settingButton;
  Engine::Ref<Engine::GameObject> tapToStartObject;
  std::vector<Engine::Ref<Engine::Image>> uiImages;
  Engine::Ref<Engine::GameObject> crossPromotion;
  Engine::IntReference game_CurrentLevelId;
  Engine::IntReference remoteConfig_MinLevelShowCrossPromotionVideo;
  const Korvo::LinkConfig* linkConfig = nullptr;

 protected:
  void Awake() override;

 private:
  // Adds the images of the shop button, the hint and the settings button to the fading ones,
  // once, whether the screen was first created or first shown.
  void CollectImages();
  void UpdateCrossPromotion();
  // The shop button, the hint and the settings button, those present.
  std::vector<Engine::Transform*> growingTransforms() const;

  bool _imagesCollected = false;
  // From a hide (or a play) to the next show: the play buttons do nothing.
  bool _isHiding = false;
};

}  // namespace Panels
