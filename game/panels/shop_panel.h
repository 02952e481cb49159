#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/events/collection.h"
#include "engine/events/game_event.h"
#include "engine/events/reference.h"
#include "engine/math/vector2.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/scene_instance.h"
#include "game/panels/panel.h"
#include "game/services/ad_result.h"
#include "game/ui/shop_item.h"

namespace Characters {
class Hero;
}

namespace Panels {

// The skin shop: a strip of every skin, each previewed on the played hero when selected, a
// locked one bought for coins or a rewarded ad, an owned one equipped (which closes the shop).
// While open it replaces the home and in-game screens and shows the shop camera.
class ShopPanel : public Panel, public Korvo::SceneInstance<ShopPanel> {
 public:
  static constexpr const char* UnlockSkinPlacement = "unlock_skin";
  static constexpr float CameraBlendTime = 0.6f;
  static constexpr float SlideTime = 0.6f;
  static constexpr float SlideDistance = 1000.0f;

  void Show() override;
  void Hide() override;
  void SetItemsProperty();
  void SetActiveItemByIndex(int index);
  void SetActiveItemBySkinId(int skinId);
  void UpdateUnlockByCoinsButtonStatus();
  void UpdateButtonsVisible();
  void UpdateUnlockedShopItem();
  // Buys the selected skin for coins; an owned skin or too few coins charge nothing.
  void UnlockSkinByCoins();
  void UnlockSkinByAds();
  // Equips the selected skin and closes; nothing without a played hero.
  void UseSkin();
  // The rewarded ad's close; unlocks only for its own placement.
  void OnEventRewardedAdsSuccessResponse(const Korvo::Ads::AdResult& adResult);
  void DoUnlockSkinByAds();
  int skinId() const { return _skinId; }
  Engine::Vector2 restPosition() const { return _containerPos; }

  Engine::Ref<Engine::Button> unlockByAdsButton;
  Engine::Ref<Engine::Button> unlockByCoinsButton;
  Engine::Ref<Engine::Button> useSkinButton;
  // The content that slides in.
  Engine::Ref<Engine::GameObject> container;
  Engine::IntReference game_CurrentSkinId;
  Engine::IntReference game_Coins;
  Engine::IntCollection* game_UnlockSkinIds = nullptr;
  Engine::GameEvent* event_SaveData = nullptr;
  Engine::GameEvent* event_CoinsChange = nullptr;
  Engine::StringGameEvent* event_PanelActive = nullptr;
  Engine::StringGameEvent* event_PanelInactive = nullptr;
  Engine::StringGameEvent* event_RewardedAdsShow = nullptr;

 protected:
  void Awake() override;

 private:
  // The played hero, or null with a log line naming the step that wanted it.
  static Characters::Hero* PreviewHero(const char* step);
  Engine::RectTransform* ContainerRect() const;
  // Highlights the matching cells and shows each cell's owned or locked picture; the last
  // match becomes the selection, worn by the preview hero.
  template <class Match>
  void Select(Match&& match);
  bool Owned(int skinId) const;

  std::vector<Engine::Ref<Ui::ShopItem>> _items;
  int _skinId = 1;
  // The container's rest position, taken once before it is first moved.
  Engine::Vector2 _containerPos;
  bool _hasContainerPos = false;
};

}  // namespace Panels
