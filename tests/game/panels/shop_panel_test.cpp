/*
 * Drives the skin shop through the shared show event and its buttons, then reads back the coins,
 * the owned and equipped skin ids, the hero's material, the cameras and the visible controls.
 * Selecting a strip item previews a skin on the hero, while the equipped id stays as it was until
 * the skin is put to use. A test that expects the shop to open calls Level() before Open(),
 * because without a hero the panel closes again and logs a warning. Values that the opening
 * depends on, such as owned ids and coins, are set before that. Rewarded ads are answered by
 * raising the success event by hand.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/events/collection.h"
#include "engine/events/variable.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "game/managers/game_flow_scene.h"
#include "game/panels/shop_panel.h"
#include "game/ui/swipe_menu.h"

namespace {

// The skin shop of Main's canvas over level 1's hero, opened by the show event as the home
// screen's shop button does.
class ShopPanelTest : public Testing::GameFlowTest {
 protected:
  ShopPanelTest() {
    canvas = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Prefabs/Main/Canvas"));
    shop = canvas->transform().Find("ShopPanel")->gameObject().GetComponent<Panels::ShopPanel>();
    // These are the shared objects the game itself reads, so a value set by a test is what the
    // panel sees, with no wiring in between.
    coins = Shared<Engine::IntVariable>("game_Coins");
    owned = Shared<Engine::IntCollection>("game_UnlockSkinIds");
    equipped = Shared<Engine::IntVariable>("game_CurrentSkinId");
    // The second argument is the label of the trail entry; for a string event the payload follows
    // after a space, as in "PanelInactive Home".
    trail.Watch(Shared<Engine::StringGameEvent>("event_RewardedAdsShow"), "RewardedAdsShow");
    trail.Watch(Shared<Engine::StringGameEvent>("event_PanelInactive"), "PanelInactive");
  }
  // Level 1 with its hero, given a body renderer so that the skin it wears can be read.
  void Level() {
    SetUpLevel(1);
    // Wears() reads the front of this list, so the renderer has to be added before any skin is
    // checked.
    hero()->renderers.emplace_back(hero()->gameObject().AddComponent<Engine::MeshRenderer>());
    // Comes after the renderer so that there is a body to dress. The id is taken from the shared
    // variable, so a test that wants another starting skin sets it before Level().
    hero()->UseSkin(equipped->value());
  }
  // Does not assert that the panel opened, which lets the test without a hero use it too.
  void Open() {
    Shared<Engine::StringGameEvent>("event_PanelShow")->Raise("Shop");
    Step();
  }
  Engine::GameObject& At(const std::string& path) const {
    // The path is relative to the container, and an empty one yields the container itself, as
    // ContainerAt() uses it. The object must exist, since the result of Find is dereferenced at
    // once.
    return canvas->transform().Find("ShopPanel/Container/" + path)->gameObject();
  }
  Engine::Button& ButtonAt(const std::string& path) const { return *At(path).GetComponent<Engine::Button>(); }
  bool Shown(const std::string& path) const { return At(path).activeSelf(); }
  std::string Picture(int cell) const {
    return At("ScrollView/Strip/Item" + std::to_string(cell)).GetComponent<Engine::Image>()->sprite;
  }
  Engine::Vector2 ContainerAt() const { return At("").GetComponent<Engine::RectTransform>()->anchoredPosition; }
  // The hero wears that skin's body.
  bool Wears(int skin) const {
    // Compares which material object is set, not how it looks, and looks at the first renderer
    // alone.
    return hero()->renderers.front()->sharedMaterial() == characters->GetHeroSkinById(skin)->bodySkin;
  }

  Engine::GameObject* canvas = nullptr;
  Panels::ShopPanel* shop = nullptr;
  Engine::IntVariable* coins = nullptr;
  Engine::IntCollection* owned = nullptr;
  Engine::IntVariable* equipped = nullptr;
};

TEST_F(ShopPanelTest, BuyingForCoinsChargesOnlyForALockedSkinWithEnoughCoins) {
  struct Case {
    const char* name;
    int coins;
    bool owned;
    int coinsAfter;
  };
  // The cases sit on both sides of the price of skin 3: 1000 - 1000 leaves 0, 999 is one short and
  // stays 999, and 2500 stays whole because the skin is already owned.
  const Case cases[] = {{"enough coins", 1000, false, 0}, {"too few", 999, false, 999}, {"owned skin", 2500, true, 2500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Skin 1 is owned in each case because it is the one equipped; skin 3 is the one that varies.
    owned->SetItems(c.owned ? std::vector<int>{1, 3} : std::vector<int>{1});
    coins->SetValue(c.coins);
    equipped->SetValue(1);
    Level();
    Open();
    ASSERT_TRUE(shop->gameObject().activeSelf());
    ButtonAt("ScrollView/Strip/Item3").Click();
    ASSERT_EQ(shop->skinId(), 3);
    EXPECT_TRUE(Wears(3)) << "the preview wears the selection";
    EXPECT_EQ(Shown("UseSkinButton"), c.owned);
    EXPECT_EQ(Shown("UnlockByCoinsButton"), !c.owned);
    // The button follows the coins alone: for the owned skin it is hidden, yet with 2500 coins
    // still interactable.
    EXPECT_EQ(ButtonAt("UnlockByCoinsButton").interactable, c.coins >= 1000);
    // Saves and sounds add up over the cases and the clicks before, so the purchase is judged
    // against counts taken just ahead of it.
    const int saves = trail.Count("SaveData");
    const std::size_t sounds = Sounds().size();
    // Calling the method directly gets past a disabled or hidden button, so the method itself has
    // to turn down 999 coins and the owned skin.
    shop->UnlockSkinByCoins();
    EXPECT_EQ(coins->value(), c.coinsAfter);
    // True for the first case alone, where 1000 becomes 0; the other two keep their coins and must
    // neither save nor play a sound.
    const bool bought = c.coinsAfter != c.coins;
    EXPECT_EQ(trail.Count("SaveData") > saves, bought);
    EXPECT_EQ(Sounds().size() > sounds, bought);
    EXPECT_EQ(characters->IsUnlockHeroSkin(3), c.owned || bought);
    EXPECT_EQ(Shown("UseSkinButton"), c.owned || bought);
    EXPECT_EQ(Shown("UnlockByAdsButton"), !(c.owned || bought));
    EXPECT_EQ(Picture(3), c.owned || bought ? "SkinItem3" : "SkinItemLocked3");
    EXPECT_EQ(equipped->value(), 1) << "bought, not equipped";
    // Closes the shop so that the next case starts with a real opening on a new level.
    shop->Hide();
  }
}

TEST_F(ShopPanelTest, EveryOpeningSlidesTheContentUpToTheSameRestPosition) {
  Level();
  // Read before the first opening, while the container still stands where the prefab puts it.
  const Engine::Vector2 rest = ContainerAt();
  for (int opening = 1; opening <= 3; ++opening) {
    SCOPED_TRACE(opening);
    Open();
    // One step into the slide the content is still more than 900 units below its rest position.
    // The later comparison is exact, so the slide has to end on that position, and three rounds
    // would reveal an offset that adds up from one opening to the next.
    EXPECT_LT(ContainerAt().y, rest.y - 900.0f);
    runtime().RunFor(0.7f);
    EXPECT_EQ(ContainerAt(), rest);
    ButtonAt("CloseButton").Click();
    EXPECT_FALSE(shop->gameObject().activeSelf());
  }
}

TEST_F(ShopPanelTest, ReopeningAfterAnOutsideUnlockShowsTheSkinOwnedAndChargesNothing) {
  coins->SetValue(3000);
  Level();
  Open();
  ButtonAt("ScrollView/Strip/Item5").Click();
  // Gives the strip time to settle, so the id checked next is the one that lasts and not just the
  // one set by the click.
  runtime().RunFor(1.0f);
  EXPECT_EQ(shop->skinId(), 5);
  EXPECT_TRUE(Shown("UnlockByCoinsButton"));
  ButtonAt("CloseButton").Click();
  // Happens while the shop is closed, so the next opening has to work out the buttons and the cell
  // picture again from the owned ids.
  characters->UnlockHeroSkin(5);  // the skin offer's claim
  Open();
  runtime().RunFor(1.0f);
  EXPECT_EQ(shop->skinId(), 5) << "the strip opens on the selection";
  EXPECT_TRUE(Shown("UseSkinButton"));
  EXPECT_FALSE(Shown("UnlockByCoinsButton"));
  EXPECT_FALSE(Shown("UnlockByAdsButton"));
  EXPECT_EQ(Picture(5), "SkinItem5");
  shop->UnlockSkinByCoins();
  EXPECT_EQ(coins->value(), 3000);
}

TEST_F(ShopPanelTest, ClosingRestoresTheEquippedSkinTheScreensAndTheMainCamera) {
  Level();
  Open();
  EXPECT_TRUE(trail.Has("PanelInactive Home"));
  EXPECT_TRUE(trail.Has("PanelInactive InGame"));
  EXPECT_TRUE(cameras->shopCamera->gameObject().activeSelf());
  ButtonAt("ScrollView/Strip/Item4").Click();
  EXPECT_TRUE(Wears(4));
  ButtonAt("CloseButton").Click();
  // Skin 4 was just a preview; closing dresses the hero in the equipped skin again, which is still
  // 1.
  EXPECT_TRUE(Wears(1));
  EXPECT_TRUE(canvas->transform().Find("HomePanel")->gameObject().activeSelf());
  EXPECT_TRUE(canvas->transform().Find("InGamePanel")->gameObject().activeSelf());
  EXPECT_TRUE(cameras->mainCamera->gameObject().activeSelf());
  EXPECT_FALSE(cameras->shopCamera->gameObject().activeSelf());
}

TEST_F(ShopPanelTest, EquippingAnOwnedSkinSavesItAndCloses) {
  owned->SetItems({1, 7});
  Level();
  Open();
  ButtonAt("ScrollView/Strip/Item7").Click();
  const int saves = trail.Count("SaveData");
  ButtonAt("UseSkinButton").Click();
  EXPECT_EQ(equipped->value(), 7);
  EXPECT_GT(trail.Count("SaveData"), saves);
  EXPECT_FALSE(shop->gameObject().activeSelf());
  // The equipped id is 7 by now, so closing must not bring back the skin worn when the shop
  // opened.
  EXPECT_TRUE(Wears(7));
}

TEST_F(ShopPanelTest, TheRewardedUnlockIsForItsOwnPlacementOnly) {
  Level();
  Open();
  ButtonAt("ScrollView/Strip/Item6").Click();
  ButtonAt("UnlockByAdsButton").Click();
  EXPECT_EQ(trail.Count("RewardedAdsShow unlock_skin"), 1);
  // Answers for all placements arrive through one event, so the panel has to tell its own by the
  // name; the three foreign ones must leave skin 6 locked.
  for (const char* other : {"earn_coins", "revive", "skin_alert"})
    Shared<Korvo::Ads::AdResultGameEvent>("e_RewardedAd_ShowSuccess")->Raise(Answer(other));
  EXPECT_FALSE(characters->IsUnlockHeroSkin(6));
  Shared<Korvo::Ads::AdResultGameEvent>("e_RewardedAd_ShowSuccess")->Raise(Answer("unlock_skin"));
  EXPECT_TRUE(characters->IsUnlockHeroSkin(6));
  EXPECT_TRUE(Shown("UseSkinButton"));
  EXPECT_EQ(equipped->value(), 1);
}

TEST_F(ShopPanelTest, AStripLetGoPastTheMiddleOfTwoPagesSnapsToTheNearerAndSelectsIt) {
  Level();
  Open();
  Ui::SwipeMenu& strip = *At("ScrollView/Strip").GetComponent<Ui::SwipeMenu>();
  Engine::Scrollbar& bar = *At("ScrollBar").GetComponent<Engine::Scrollbar>();
  ASSERT_EQ(strip.positions().size(), 20u);
  // Positions count from 0 and items from 1, so index 2 is Item3 with skin 3. A value 0.005 past
  // the middle is 0.01 closer to index 2 than to index 1.
  const float middle = (strip.positions()[1] + strip.positions()[2]) / 2.0f;
  Engine::ScriptedInput script;
  const int frame = Engine::Time::frameCount();
  // Script frames are absolute, hence the offset from the current count. The pointer stays down
  // from the first frame to the third, and the three steps below play this through.
  script.AtFrame(frame + 1, Engine::PointerAction::Press, 100, 100);
  script.AtFrame(frame + 3, Engine::PointerAction::Release, 100, 100);
  runtime().GetSystem<Engine::InputSystem>().SetBackend(std::make_unique<Engine::ScriptedInput>(std::move(script)));
  Step();
  // Set between press and release, as a drag would do it; from the release on, the strip moves by
  // itself.
  bar.SetValue(middle + 0.005f);
  Step();
  Step();
  // Stops at the moment of selection, when the bar is within SelectDistance but may not have
  // arrived. The further second lets position and scales come to rest before the tighter checks.
  runtime().RunUntil([&] { return shop->skinId() == 3; }, 2.0f);
  EXPECT_EQ(shop->skinId(), 3) << "the third page";
  EXPECT_LT(std::abs(bar.value() - strip.positions()[2]), Ui::SwipeMenu::SelectDistance);
  runtime().RunFor(1.0f);
  EXPECT_NEAR(bar.value(), strip.positions()[2], 1e-3f);
  EXPECT_NEAR(At("ScrollView/Strip/Item3").transform().localScale().x, Ui::SwipeMenu::SelectedScale, 1e-2f);
  EXPECT_NEAR(At("ScrollView/Strip/Item2").transform().localScale().x, 1.0f, 1e-2f);
  EXPECT_TRUE(Shown("ScrollView/Strip/Item3/Active"));
  EXPECT_FALSE(Shown("ScrollView/Strip/Item2/Active"));
}

TEST_F(ShopPanelTest, WithoutAHeroTheShopOnlyLogs) {
  Open();
  EXPECT_FALSE(shop->gameObject().activeSelf());
  EXPECT_TRUE(log().ContainsSubstring("ShopPanel.Show: no hero in play", Engine::LogType::Warning));
  // Both calls run with no hero and a closed panel, and must leave the equipped id alone.
  shop->UseSkin();
  shop->Hide();
  EXPECT_EQ(equipped->value(), 1);
}

}  // namespace
