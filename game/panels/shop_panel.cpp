/*
 * Runs the skin shop from opening to closing, keeping the selected skin apart from the equipped
 * one. Awake gathers the cells and ties them to skins; every selection then goes through Select,
 * which repaints the cells, dresses the hero and refreshes the buttons. The selection lives in
 * _skinId and is what the unlock and use actions work on, while game_CurrentSkinId changes only in
 * UseSkin. An ad unlock takes two steps, a raised request and a later response matched by
 * placement. Show and Hide mirror each other over screens, camera and hero preview.
 */
#include "game/panels/shop_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "game/characters/hero.h"
#include "game/core/constants.h"
#include "game/core/panel_name.h"
#include "game/core/raise_event.h"
#include "game/core/sfx.h"
#include "game/managers/camera_manager.h"
#include "game/managers/character_manager.h"
#include "game/managers/level_manager.h"
#include "game/managers/sound_manager.h"
#include "game/ui/swipe_menu.h"

namespace Panels {
namespace {

// Ties each string name to a member when the program's statics are initialized. The three button
// clicks are not wired here but in Awake.
const Engine::Declaration<ShopPanel> shopPanelDeclaration =
    Engine::Declaration<ShopPanel>("ShopPanel")
        .Base<Panel>()
        .Field("unlockByAdsButton", &ShopPanel::unlockByAdsButton)
        .Field("unlockByCoinsButton", &ShopPanel::unlockByCoinsButton)
        .Field("useSkinButton", &ShopPanel::useSkinButton)
        .Field("container", &ShopPanel::container)
        .Field("game_CurrentSkinId", &ShopPanel::game_CurrentSkinId)
        .Field("game_Coins", &ShopPanel::game_Coins)
        .Field("game_UnlockSkinIds", &ShopPanel::game_UnlockSkinIds)
        .Field("event_SaveData", &ShopPanel::event_SaveData)
        .Field("event_CoinsChange", &ShopPanel::event_CoinsChange)
        .Field("event_PanelActive", &ShopPanel::event_PanelActive)
        .Field("event_PanelInactive", &ShopPanel::event_PanelInactive)
        .Field("event_RewardedAdsShow", &ShopPanel::event_RewardedAdsShow)
        .Method("Hide", &ShopPanel::Hide)
        .Method("UpdateUnlockByCoinsButtonStatus", &ShopPanel::UpdateUnlockByCoinsButtonStatus)
        .Method("OnEventRewardedAdsSuccessResponse", &ShopPanel::OnEventRewardedAdsSuccessResponse);

void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

// The listener keeps its own copy of the Ref and tests it at each click, so a click that comes
// after the Ref has gone empty calls nothing. A missing button is skipped.
void Bind(const Engine::Ref<Engine::Button>& button, const Engine::Ref<ShopPanel>& shop, void (ShopPanel::*action)()) {
  if (button)
    button->onClick().AddListener([shop, action] {
      if (shop) (shop.get()->*action)();
    });
}

}  // namespace

// Callers differ on null: Show and UseSkin stop altogether, while Select and Hide skip only the
// part that touches the hero.
Characters::Hero* ShopPanel::PreviewHero(const char* step) {
  const Managers::LevelManager* levels = Managers::LevelManager::Instance();
  Characters::Hero* hero = levels ? levels->currentHero.get() : nullptr;
  if (!hero) Engine::Debug::LogWarning(std::string("ShopPanel.") + step + ": no hero in play");
  return hero;
}

Engine::RectTransform* ShopPanel::ContainerRect() const { return container ? container->GetComponent<Engine::RectTransform>() : nullptr; }

void ShopPanel::Awake() {
  RegisterNewest(this);
  _items.clear();
  for (Ui::ShopItem* item : gameObject().GetComponentsInChildren<Ui::ShopItem>(true)) _items.emplace_back(item);
  // Must come before the selection below, which compares the skin ids that are written into the
  // cells here.
  SetItemsProperty();
  const Engine::Ref<ShopPanel> self(this);
  Bind(unlockByCoinsButton, self, &ShopPanel::UnlockSkinByCoins);
  Bind(unlockByAdsButton, self, &ShopPanel::UnlockSkinByAds);
  Bind(useSkinButton, self, &ShopPanel::UseSkin);
  UpdateUnlockByCoinsButtonStatus();
  _skinId = game_CurrentSkinId.value();
  SetActiveItemBySkinId(_skinId);
  // Select returns early when no cell carries the saved id, so the buttons are set here once more
  // for that case.
  UpdateButtonsVisible();
  // A first show has already moved the container down: its rest position was taken before.
  if (const Engine::RectTransform* rect = ContainerRect(); rect && !_hasContainerPos) {
    _containerPos = rect->anchoredPosition;
    _hasContainerPos = true;
  }
}

// Pairs cells and skins by position: cell 0 gets the first hero skin, and so on. With 12 cells and
// 10 skins, cells 10 and 11 are left as they were.
void ShopPanel::SetItemsProperty() {
  const Managers::CharacterManager* characters = Managers::CharacterManager::Instance();
  if (!characters) return;
  for (std::size_t i = 0; i < _items.size(); ++i) {
    if (!_items[i] || i >= characters->heroSkins.size()) continue;
    const Managers::HeroSkin* skin = characters->GetHeroSkinByIndex(static_cast<int>(i));
    if (!skin) continue;
    _items[i]->shopPanel = this;
    _items[i]->skinId = skin->id;
    _items[i]->index = static_cast<int>(i);
    // During Awake the saved id has not been read into _skinId yet, so this highlight is
    // provisional and the selection that follows replaces it.
    _items[i]->SetActive(skin->id == _skinId);
  }
}

// A missing collection counts as nothing owned. The buttons and the coin purchase go by this,
// whereas Select asks the CharacterManager which picture to show.
bool ShopPanel::Owned(int skinId) const { return game_UnlockSkinIds && game_UnlockSkinIds->Contains(skinId); }

// Walks all the cells without stopping at a match, because the others must lose their highlight
// and have their pictures refreshed too.
template <class Match>
void ShopPanel::Select(Match&& match) {
  const Managers::CharacterManager* characters = Managers::CharacterManager::Instance();
  const Ui::ShopItem* selected = nullptr;
  for (const Engine::Ref<Ui::ShopItem>& item : _items) {
    if (!item) continue;
    const bool matches = match(*item);
    item->SetActive(matches);
    if (matches) selected = item.get();
    const Managers::HeroSkin* skin = characters ? characters->GetHeroSkinById(item->skinId) : nullptr;
    if (skin) item->SetImage(characters->IsUnlockHeroSkin(skin->id) ? skin->skinItemSprite : skin->skinItemLockedSprite);
  }
  // With no match the highlights are cleared, but _skinId, the hero's skin and the buttons stay as
  // they were.
  if (!selected) return;
  _skinId = selected->skinId;
  if (Characters::Hero* hero = PreviewHero("Select")) hero->UseSkin(_skinId);
  UpdateButtonsVisible();
}

// Takes the cell's position in the strip, not a skin id; the two numbers need not agree.
void ShopPanel::SetActiveItemByIndex(int index) {
  Select([index](const Ui::ShopItem& item) { return item.index == index; });
}

void ShopPanel::SetActiveItemBySkinId(int skinId) {
  Select([skinId](const Ui::ShopItem& item) { return item.skinId == skinId; });
}

// Shows either the use button or the two unlock buttons, never both kinds. Call it after anything
// that changes the selection or the ownership.
void ShopPanel::UpdateButtonsVisible() {
  const bool owned = Owned(_skinId);
  SetShown(useSkinButton, owned);
  SetShown(unlockByCoinsButton, !owned);
  SetShown(unlockByAdsButton, !owned);
}

void ShopPanel::UpdateUnlockByCoinsButtonStatus() {
  Engine::Debug::Log("on coinChange event");
  // Only greys the button in or out; whether it is shown is up to UpdateButtonsVisible. A balance
  // equal to the cost is enough.
  if (unlockByCoinsButton) unlockByCoinsButton->interactable = game_Coins.value() >= Korvo::Constants::DefaultSkinCost;
}

void ShopPanel::UnlockSkinByCoins() {
  // Both checks come before the charge, so the balance cannot drop below zero: coins equal to the
  // cost leave exactly 0.
  if (game_Coins.value() < Korvo::Constants::DefaultSkinCost) return;
  if (Owned(_skinId)) {
    UpdateButtonsVisible();
    return;
  }
  game_Coins.SetValue(game_Coins.value() - Korvo::Constants::DefaultSkinCost);
  Korvo::RaiseEvent(event_SaveData);
  Korvo::RaiseEvent(event_CoinsChange);
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(Korvo::Sfx::Buy, 1.0f);
  if (Managers::CharacterManager* characters = Managers::CharacterManager::Instance()) characters->UnlockHeroSkin(_skinId);
  UpdateButtonsVisible();
  UpdateUnlockedShopItem();
}

// Only asks for the ad. The unlock waits for a response that carries the same placement.
void ShopPanel::UnlockSkinByAds() { Korvo::RaiseEvent(event_RewardedAdsShow, std::string(UnlockSkinPlacement)); }

// Results for other placements, such as "earn_coins" or "skin_alert", are ignored here.
void ShopPanel::OnEventRewardedAdsSuccessResponse(const Korvo::Ads::AdResult& adResult) {
  if (adResult.placement == UnlockSkinPlacement) DoUnlockSkinByAds();
}

// Unlocks without equipping: game_CurrentSkinId is untouched until the player presses the use
// button.
void ShopPanel::DoUnlockSkinByAds() {
  if (Managers::CharacterManager* characters = Managers::CharacterManager::Instance()) characters->UnlockHeroSkin(_skinId);
  UpdateButtonsVisible();
  UpdateUnlockedShopItem();
}

// Sets the unlocked picture without checking ownership, so call it only after the skin has been
// unlocked.
void ShopPanel::UpdateUnlockedShopItem() {
  const Managers::CharacterManager* characters = Managers::CharacterManager::Instance();
  const Managers::HeroSkin* skin = characters ? characters->GetHeroSkinById(_skinId) : nullptr;
  if (!skin) return;
  for (const Engine::Ref<Ui::ShopItem>& item : _items)
    if (item && item->skinId == _skinId) {
      item->SetImage(skin->skinItemSprite);
      return;
    }
}

void ShopPanel::UseSkin() {
  if (!PreviewHero("UseSkin")) return;
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlayClickSound();
  // Must be written before the save event and before Hide, which dresses the hero in this value
  // again.
  game_CurrentSkinId.SetValue(_skinId);
  Korvo::RaiseEvent(event_SaveData);
  Hide();
}

void ShopPanel::Show() {
  Characters::Hero* hero = PreviewHero("Show");
  // Leaves before any screen or camera is switched, so a shop that cannot open changes nothing.
  if (!hero) return;
  Korvo::RaiseEvent(event_PanelInactive, std::string(Korvo::PanelName::Home));
  Korvo::RaiseEvent(event_PanelInactive, std::string(Korvo::PanelName::InGame));
  if (Managers::CameraManager* cameras = Managers::CameraManager::Instance()) cameras->EnableShopCamera(CameraBlendTime);
  hero->SetPreview(true);
  // A skin unlocked elsewhere (the skin offer) since the last opening shows as owned.
  if (!_items.empty()) {
    UpdateUnlockByCoinsButtonStatus();
    const int selected = _skinId;
    Select([selected](const Ui::ShopItem& item) { return item.skinId == selected; });
    // Select has just put the selected skin on the hero; this puts the equipped one back, which
    // differs if the last visit ended on a mere preview.
    hero->UseSkin(game_CurrentSkinId.value());
  }
  if (Engine::RectTransform* rect = ContainerRect()) {
    // Show and Awake can each come first, and whichever does records the rest position.
    if (!_hasContainerPos) {
      _containerPos = rect->anchoredPosition;
      _hasContainerPos = true;
    }
    // Starts from the stored rest position, not the current one, so reopening in mid-slide does
    // not drift. A rest height of 50 starts at -950 and slides back to 50.
    rect->anchoredPosition = _containerPos - Engine::Vector2(0.0f, SlideDistance);
    Engine::Tweens::To([rect] { return rect->anchoredPosition; }, [rect](Engine::Vector2 p) { rect->anchoredPosition = p; },
                       _containerPos, SlideTime, rect)
        .SetEase(Engine::Ease::OutQuad);
  }
  Panel::Show();
  // The strip opens on the selection rather than sweeping to it across the other pages.
  if (Ui::SwipeMenu* strip = container ? container->GetComponentInChildren<Ui::SwipeMenu>(true) : nullptr)
    for (const Engine::Ref<Ui::ShopItem>& item : _items)
      if (item && item->skinId == _skinId) strip->JumpTo(item->index);
}

// Undoes what Show did. The hero gets the equipped skin back, so one that was only tried on is not
// worn into the game.
void ShopPanel::Hide() {
  Korvo::RaiseEvent(event_PanelActive, std::string(Korvo::PanelName::Home));
  Korvo::RaiseEvent(event_PanelActive, std::string(Korvo::PanelName::InGame));
  if (Managers::CameraManager* cameras = Managers::CameraManager::Instance()) cameras->EnableMainCamera();
  if (Characters::Hero* hero = PreviewHero("Hide")) {
    hero->SetPreview(false);
    hero->UseSkin(game_CurrentSkinId.value());
  }
  Panel::Hide();
}

}  // namespace Panels
