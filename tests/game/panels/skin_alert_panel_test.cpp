/*
 * Checks the skin offer shown between the win screen and the next level: which skin is picked, and
 * how claiming, closing or a missing picture lets the game go on. Tests of the choice set the
 * owned skins and the level number, then call CheckToShow() directly. Tests of the flow win level
 * 1, change the level number while the win screen is up and leave it by a button, taking
 * next_level interstitials as the sign that the flow moved on. The panel remembers its last pick
 * and avoids it the next time, so the order of choices within a test matters.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/events/collection.h"
#include "engine/events/variable.h"
#include "engine/ui/button.h"
#include "game/core/constants.h"
#include "game/managers/game_flow_scene.h"
#include "game/panels/skin_alert_panel.h"
#include "game/panels/win_panel.h"

namespace {

// The skin offer of Main's canvas, reached from the win screen as in "Main".
class SkinAlertPanelTest : public Testing::GameFlowTest {
 protected:
  SkinAlertPanelTest() {
    trail.Watch(Shared<Engine::StringGameEvent>("event_RewardedAdsShow"), "RewardedAdsShow");
    canvas = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Prefabs/Main/Canvas"));
    win = canvas->transform().Find("WinPanel")->gameObject().GetComponent<Panels::WinPanel>();
    offer = canvas->transform().Find("SkinAlertPanel")->gameObject().GetComponent<Panels::SkinAlertPanel>();
    owned = Shared<Engine::IntCollection>("game_UnlockSkinIds");
    currentSkin = Shared<Engine::IntVariable>("game_CurrentSkinId");
  }
  // Every skin owned but these.
  void LockOnly(const std::vector<int>& locked) {
    // Works by owning the complement: an empty list owns every skin and leaves nothing to offer.
    std::vector<int> ids;
    for (const Managers::HeroSkin* skin : characters->heroSkins)
      if (std::find(locked.begin(), locked.end(), skin->id) == locked.end()) ids.push_back(skin->id);
    owned->SetItems(ids);
  }
  // Wins level 1 as level `level` - 1, so the flow has advanced to `level`, and waits for the win screen.
  void WinBefore(int level) {
    Start(1);
    KillAllEnemies();
    // Covers the delay between the last kill and the win screen.
    runtime().RunFor(3.5f);
    // A failed assertion here leaves just this helper, so the calling test would run on with the
    // level number unchanged.
    ASSERT_TRUE(win->gameObject().activeSelf());
    // Changed after the win, so level 1 is what gets played while the offer sees the later number:
    // 6 stands for having just won level 5.
    currentLevelId->SetValue(level);
  }
  Engine::Button& ButtonAt(const std::string& path) const {
    return *canvas->transform().Find(path)->gameObject().GetComponent<Engine::Button>();
  }
  void RaiseRewarded(const std::string& placement) {
    Shared<Korvo::Ads::AdResultGameEvent>("e_RewardedAd_ShowSuccess")->Raise(Answer(placement));
  }
  // The flow going on past the win: every offer level is past the first level with ads.
  int Continued() const { return trail.Count("InterstitialAdsShow next_level"); }

  Engine::GameObject* canvas = nullptr;
  Panels::WinPanel* win = nullptr;
  Panels::SkinAlertPanel* offer = nullptr;
  Engine::IntCollection* owned = nullptr;
  Engine::IntVariable* currentSkin = nullptr;
};

TEST_F(SkinAlertPanelTest, CheckToShowOffersALockedListedSkinOnlyAfterTheListedLevels) {
  struct Case {
    int level;
    std::vector<int> locked;
    int previous;  // offered just before, or 0
    bool offers;
  };
  // Levels 6, 16, 26 and 36 offer, while the neighbours 5 and 7 do not. Skins 3, 4 and 20 are
  // locked but not on the panel's list. With 18 offered before, 18 alone gives no offer, whereas
  // 18 and 19 leave 19.
  const Case cases[] = {
      {6, {2, 5, 12, 13, 14, 18, 19}, 0, true},  {16, {2, 5, 12, 13, 14, 18, 19}, 0, true},
      {36, {13}, 0, true},                        {7, {2, 5, 12, 13, 14, 18, 19}, 0, false},
      {5, {2, 5, 12, 13, 14, 18, 19}, 0, false},  {6, {}, 0, false},
      {6, {3, 4, 20}, 0, false},                  {6, {18}, 18, false},
      {26, {18, 19}, 18, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", previous " + std::to_string(c.previous));
    // A new component per case has no earlier pick to avoid. Its level variable is set by hand,
    // since an added component lacks the references that the prefab's panel has.
    auto* fresh = canvas->transform().Find("SkinAlertPanel")->gameObject().AddComponent<Panels::SkinAlertPanel>();
    fresh->game_CurrentLevelId = offer->game_CurrentLevelId;
    // Gives the panel its earlier pick through a real choice: with one skin locked at level 6, the
    // draw has a single outcome.
    if (c.previous) {
      LockOnly({c.previous});
      currentLevelId->SetValue(6);
      ASSERT_TRUE(fresh->CheckToShow());
      ASSERT_EQ(fresh->skinId(), c.previous);
    }
    LockOnly(c.locked);
    currentLevelId->SetValue(c.level);
    // Drops what the preparing choice logged, so the check for an empty log covers this call
    // alone.
    log().Clear();
    EXPECT_EQ(fresh->CheckToShow(), c.offers);
    if (!c.offers) {
      EXPECT_TRUE(log().Messages(Engine::LogType::Log).empty());
      continue;
    }
    EXPECT_NE(fresh->skinId(), c.previous);
    EXPECT_TRUE(std::find(c.locked.begin(), c.locked.end(), fresh->skinId()) != c.locked.end());
    EXPECT_TRUE(log().Contains("SetSkinAlert " + std::to_string(fresh->skinId())));
  }
}

TEST_F(SkinAlertPanelTest, TheDrawReachesEveryCandidateUpToTheLastAndNeverRepeats) {
  LockOnly({2, 5, 12, 13, 14, 18, 19});
  currentLevelId->SetValue(6);
  std::set<int> offered;
  int previous = 0;
  // Nothing is unlocked in the loop, so each draw after the first has six candidates. If those are
  // equally likely, a given skin stays out of 200 draws with a chance of about (5/6)^200, below
  // 1e-15, so a missing id means that it cannot be reached.
  for (int draw = 0; draw < 200; ++draw) {
    ASSERT_TRUE(offer->CheckToShow());
    ASSERT_NE(offer->skinId(), previous);
    previous = offer->skinId();
    offered.insert(previous);
  }
  EXPECT_EQ(offered, (std::set<int>{2, 5, 12, 13, 14, 18, 19}));
}

TEST_F(SkinAlertPanelTest, TheClaimIsPaidOnlyForItsPlacementEquipsSavesAndGoesOnOnce) {
  LockOnly({2, 5, 12, 13, 14, 18, 19});
  WinBefore(6);
  ButtonAt("WinPanel/CloseButton").Click();
  ASSERT_TRUE(offer->gameObject().activeSelf());
  EXPECT_FALSE(win->gameObject().activeSelf());
  // The pick may be any of the seven, so the rest of the test works with the id it finds.
  const int skin = offer->skinId();
  EXPECT_TRUE(canvas->transform().Find("SkinAlertPanel/Skins/" + std::to_string(skin))->gameObject().activeSelf());
  // Takes one picture that was not picked: 2 in general, or 5 when 2 itself is the pick.
  EXPECT_FALSE(canvas->transform().Find("SkinAlertPanel/Skins/" + std::to_string(skin == 2 ? 5 : 2))->gameObject().activeSelf());
  EXPECT_EQ(Continued(), 0) << "the offer waits for the player";
  ButtonAt("SkinAlertPanel/ClaimButton").Click();
  EXPECT_EQ(trail.Count("RewardedAdsShow skin_alert"), 1);
  for (const char* other : {"earn_coins", "revive", "unlock_skin"}) RaiseRewarded(other);
  EXPECT_TRUE(offer->gameObject().activeSelf());
  EXPECT_FALSE(characters->IsUnlockHeroSkin(skin));
  const int saves = trail.Count("SaveData");
  RaiseRewarded("skin_alert");
  EXPECT_TRUE(characters->IsUnlockHeroSkin(skin));
  EXPECT_EQ(currentSkin->value(), skin);
  EXPECT_GT(trail.Count("SaveData"), saves);
  EXPECT_FALSE(offer->gameObject().activeSelf());
  EXPECT_EQ(Continued(), 1);
  // The same answer a second time must not start the next level again, so the count stays at 1.
  RaiseRewarded("skin_alert");
  EXPECT_EQ(Continued(), 1) << "a closed offer hears nothing";
}

TEST_F(SkinAlertPanelTest, ClosingGoesOnWithoutTheSkinAndARewardedPayoutSkipsTheOfferButSpendsItsChoice) {
  // Two candidates make the second pick predictable: after 5 it has to be 12, and the other way
  // round.
  LockOnly({5, 12});
  WinBefore(6);
  ButtonAt("WinPanel/CloseButton").Click();
  ASSERT_TRUE(offer->gameObject().activeSelf());
  const int first = offer->skinId();
  runtime().RunFor(2.5f);
  ButtonAt("SkinAlertPanel/CloseButton").Click();
  EXPECT_FALSE(offer->gameObject().activeSelf());
  // Still locked after closing, so both skins remain candidates for the second win.
  EXPECT_FALSE(characters->IsUnlockHeroSkin(first));
  EXPECT_EQ(Continued(), 1);

  WinBefore(16);
  ButtonAt("WinPanel/EarnRewardButton").Click();
  RaiseRewarded("earn_coins");
  EXPECT_FALSE(offer->gameObject().activeSelf()) << "no offer after a rewarded payout";
  // The count runs over the whole test: one from closing the offer and one from this payout.
  EXPECT_EQ(Continued(), 2);
  // The offer was not shown, but its id has moved on, so the pick was made and used up.
  EXPECT_NE(offer->skinId(), first) << "the other skin was chosen and passed over";
}

TEST_F(SkinAlertPanelTest, WithoutAPictureTheOfferClosesAndTheFlowGoesOnOnce) {
  LockOnly({2});
  WinBefore(6);
  // Emptied after the win and before the screen is left, so skin 2 is still eligible but has no
  // picture to show.
  offer->skinImages.clear();
  ButtonAt("WinPanel/CloseButton").Click();
  runtime().RunFor(0.5f);
  EXPECT_FALSE(offer->gameObject().activeSelf());
  EXPECT_EQ(Continued(), 1);
}

TEST_F(SkinAlertPanelTest, TheBlinkDecorationsReappearWithinTheFirstSecond) {
  LockOnly({2});
  currentLevelId->SetValue(6);
  ASSERT_TRUE(offer->CheckToShow());
  // Shown directly, without a win, so the time below counts from this call.
  offer->Show();
  for (const auto& blink : offer->blinkObjects) EXPECT_FALSE(blink->activeSelf());
  // One second plus a small margin for the frame in which the last decoration comes back.
  runtime().RunFor(1.05f);
  for (const auto& blink : offer->blinkObjects) EXPECT_TRUE(blink->activeSelf());
}

}  // namespace
