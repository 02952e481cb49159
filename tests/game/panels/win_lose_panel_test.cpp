/*
 * Checks how the win and lose screens pay coins, ask for ads and pass the game on to the next
 * level, a retry or a revive. Win() and Lose() play level 1 to its end and wait for the screen;
 * the tests then click its buttons and raise the rewarded answer themselves. That answer is one
 * shared event with a placement name, so foreign names are sent as well to show that a screen
 * reacts to its own. The loss count decides which buttons the lose screen offers, and coins are
 * set before the win so that sums can be checked exactly.
 */
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/events/variable.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/managers/game_flow_scene.h"
#include "game/panels/lose_panel.h"
#include "game/panels/win_panel.h"
#include "game/ui/ads_spinner.h"

namespace {

// The flow with Main's canvas, its win and lose screens reached through the shared events.
class WinLosePanelTest : public Testing::GameFlowTest {
 protected:
  WinLosePanelTest() {
    canvas = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Prefabs/Main/Canvas"));
    win = canvas->transform().Find("WinPanel")->gameObject().GetComponent<Panels::WinPanel>();
    lose = canvas->transform().Find("LosePanel")->gameObject().GetComponent<Panels::LosePanel>();
    coins = Shared<Engine::IntVariable>("game_Coins");
    loseCount = Shared<Engine::IntVariable>("var_LoseCount");
    // Watched from the constructor on, so that requests raised while a screen is opening are
    // recorded too.
    trail.Watch(Shared<Engine::StringGameEvent>("event_RewardedAdsShow"), "RewardedAdsShow");
    trail.Watch(Shared<Engine::GameEvent>("event_MrecAdsShow"), "MrecAdsShow");
    trail.Watch(Shared<Engine::GameEvent>("event_CoinsChange"), "CoinsChange");
  }

  // The saved coins and the losses of the level, as the screens see them.
  Engine::IntVariable* coins = nullptr;
  Engine::IntVariable* loseCount = nullptr;

  Engine::Button& ButtonAt(const std::string& path) const {
    return *canvas->transform().Find(path)->gameObject().GetComponent<Engine::Button>();
  }
  Ui::AdsSpinner& spinner() const { return *win->adsSpinner; }
  void RaiseRewarded(const std::string& placement) {
    Shared<Korvo::Ads::AdResultGameEvent>("e_RewardedAd_ShowSuccess")->Raise(Answer(placement));
  }
  // Wins level 1 and waits for the win screen.
  void Win() {
    WinFirstLevel();
    ASSERT_TRUE(win->gameObject().activeSelf());
  }
  // Loses level 1 for the `losses`-th time and waits for the lose screen.
  void Lose(int losses) {
    LoseFirstLevel(losses);
    ASSERT_TRUE(lose->gameObject().activeSelf());
    // The count is checked with the screen already open, because it selects between the retry
    // button and the revive pair.
    ASSERT_EQ(loseCount->value(), losses);
  }

  Engine::GameObject* canvas = nullptr;
  // The two screens under test.
  Panels::WinPanel* win = nullptr;
  Panels::LosePanel* lose = nullptr;
};

TEST_F(WinLosePanelTest, TheCloseControlPaysFiftyCoinsOnceSavesAndMovesOn) {
  coins->SetValue(1000);
  Win();
  EXPECT_TRUE(trail.Has("MrecAdsShow"));
  // At least two children means that the next level is already there beside the one just won.
  EXPECT_TRUE(levels->gameObject().transform().childCount() >= 2) << "the next level preloads";
  // Winning may have saved already, so the single save of the payout is counted from here.
  const int saves = trail.Count("SaveData");
  ButtonAt("WinPanel/CloseButton").Click();
  // The second click meets a closed screen and must add nothing: 1000 + 50 stays 1050, with one
  // save and one coin change.
  ButtonAt("WinPanel/CloseButton").Click();
  EXPECT_EQ(coins->value(), 1050);
  EXPECT_EQ(trail.Count("SaveData"), saves + 1);
  EXPECT_EQ(trail.Count("CoinsChange"), 1);
  EXPECT_FALSE(win->gameObject().activeSelf());
  EXPECT_TRUE(trail.Has("BannerAdsShow"));
}

TEST_F(WinLosePanelTest, TheRewardedAnswerForEarnCoinsPaysTheZoneUnderTheStoppedNeedle) {
  coins->SetValue(1000);
  Win();
  // Puts the needle in the middle; the step that follows lets the spinner work out its zone from
  // that position.
  spinner().pointer->anchoredPosition = {0.0f, 0.0f};
  Step();
  EXPECT_EQ(spinner().checkPointIndex(), 3) << "the middle zone";
  ButtonAt("WinPanel/EarnRewardButton").Click();
  EXPECT_TRUE(trail.Has("RewardedAdsShow earn_coins"));
  EXPECT_FALSE(ButtonAt("WinPanel/EarnRewardButton").interactable);
  // The needle has to hold still after the click, so that the amount paid later belongs to the
  // zone the player stopped at.
  const Engine::Vector2 stopped = spinner().pointer->anchoredPosition;
  runtime().RunFor(0.5f);
  EXPECT_EQ(spinner().pointer->anchoredPosition, stopped);
  for (const char* other : {"revive", "skin_alert", "unlock_skin"}) RaiseRewarded(other);
  EXPECT_EQ(coins->value(), 1000);
  EXPECT_TRUE(win->gameObject().activeSelf());
  RaiseRewarded("earn_coins");
  // Zone 3 is worth 250, hence 1000 + 250; the answers for other placements before it added
  // nothing.
  EXPECT_EQ(coins->value(), 1250);
  EXPECT_EQ(canvas->transform().Find("WinPanel/AdsSpinner/Coins")->gameObject().GetComponent<Engine::Text>()->text(), "250");
  EXPECT_FALSE(win->gameObject().activeSelf());
  RaiseRewarded("earn_coins");
  EXPECT_EQ(coins->value(), 1250) << "a closed screen hears nothing";
}

TEST_F(WinLosePanelTest, TheZoneTableAndOneSweepPerMoveTime) {
  // The amounts mirror around index 3, which holds the top value of 250. Index 7 and -1 lie
  // outside the seven zones and give 0.
  const int table[] = {100, 150, 200, 250, 200, 150, 100, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Ui::AdsSpinner::GetCoinDisplayByIndex(i), table[i]);
  EXPECT_EQ(Ui::AdsSpinner::GetCoinDisplayByIndex(-1), 0);
  Win();
  // The sweep below is expected to last five seconds, so the test stops here if the prefab has
  // another time.
  ASSERT_EQ(spinner().moveTime, 5.0f) << "the scene's value";
  spinner().ResetSpinner();
  spinner().pointer->anchoredPosition = spinner().limitPoints[0]->anchoredPosition;
  Step();  // at the first turning point: heads for the second
  const float start = Engine::Time::time();
  // The comparison is exact, so the needle must land on the turning point and not just pass it.
  // The limit of 6 seconds ends the wait if it does not, and the time check then fails.
  runtime().RunUntil([this] { return spinner().pointer->anchoredPosition == spinner().limitPoints[1]->anchoredPosition; }, 6.0f);
  EXPECT_NEAR(Engine::Time::time() - start, 5.0f, 0.05f);
}

TEST_F(WinLosePanelTest, TheFirstLossOffersOnlyARetry) {
  Lose(1);
  EXPECT_TRUE(ButtonAt("LosePanel/RetryButton").gameObject().activeSelf());
  EXPECT_FALSE(ButtonAt("LosePanel/ReviveButton").gameObject().activeSelf());
  EXPECT_FALSE(ButtonAt("LosePanel/NoThanksButton").gameObject().activeSelf());
  EXPECT_TRUE(trail.Has("MrecAdsShow"));
  ButtonAt("LosePanel/RetryButton").Click();
  EXPECT_FALSE(lose->gameObject().activeSelf());
  EXPECT_TRUE(trail.Has("BannerAdsShow"));
  ASSERT_TRUE(hero());
  // The hero died in the lost copy, so a living one shows that the level was set up anew.
  EXPECT_FALSE(hero()->isDead) << "a fresh copy of the level";
}

TEST_F(WinLosePanelTest, FromTheSecondLossReviveAndNoThanksWhichRetries) {
  Lose(2);
  EXPECT_FALSE(ButtonAt("LosePanel/RetryButton").gameObject().activeSelf());
  EXPECT_TRUE(ButtonAt("LosePanel/ReviveButton").gameObject().activeSelf());
  Engine::Button& noThanks = ButtonAt("LosePanel/NoThanksButton");
  EXPECT_TRUE(noThanks.gameObject().activeSelf());
  // The click just requests the ad; the screen stays until an answer for revive arrives or the
  // player declines.
  ButtonAt("LosePanel/ReviveButton").Click();
  EXPECT_EQ(trail.Count("RewardedAdsShow revive"), 1);
  EXPECT_TRUE(lose->gameObject().activeSelf()) << "waiting for the ad";
  RaiseRewarded("earn_coins");
  EXPECT_TRUE(lose->gameObject().activeSelf()) << "another placement's answer";
  // Declining while the ad is pending still works and leads to a retry, with a living hero again.
  noThanks.Click();
  EXPECT_FALSE(lose->gameObject().activeSelf());
  ASSERT_TRUE(hero());
  EXPECT_FALSE(hero()->isDead);
}

TEST_F(WinLosePanelTest, TheNoThanksTextFadesInTwoSecondsAfterTheScreenOpens) {
  Start(1);
  // One loss is already on the count when the hero dies, so this becomes the second and the No
  // Thanks button appears.
  loseCount->SetValue(1);
  hero()->SetDead();
  // Ends as soon as the screen opens, so the times below are measured from the opening itself.
  runtime().RunUntil([this] { return lose->gameObject().activeSelf(); }, 3.0f);
  ASSERT_TRUE(lose->gameObject().activeSelf());
  const Engine::Text& text = *ButtonAt("LosePanel/NoThanksButton").GetComponent<Engine::Text>();
  EXPECT_FLOAT_EQ(text.color.a, 0.0f);
  // At 1.8 seconds the text is still fully transparent; at 1.8 + 0.6 = 2.4 the fade must be
  // complete, which leaves it at most 0.4 seconds after the two-second wait.
  runtime().RunFor(1.8f);
  EXPECT_FLOAT_EQ(text.color.a, 0.0f);
  runtime().RunFor(0.6f);
  EXPECT_FLOAT_EQ(text.color.a, 1.0f);
}

TEST_F(WinLosePanelTest, TheRevivesAnswerBringsTheHeroBackAndTheNextLossShowsRetryOnly) {
  Lose(2);
  // Raised without a click on the revive button, as the answer alone brings the hero back.
  RaiseRewarded("revive");
  runtime().RunFor(0.5f);
  EXPECT_FALSE(lose->gameObject().activeSelf());
  ASSERT_TRUE(hero());
  EXPECT_FALSE(hero()->isDead);
  hero()->SetDead();
  // Long enough for the lose screen to open after the second death.
  runtime().RunFor(2.0f);
  ASSERT_TRUE(lose->gameObject().activeSelf());
  // Retry is what a first loss offers, so a revive makes the next loss on the same level count as
  // the first again.
  EXPECT_TRUE(ButtonAt("LosePanel/RetryButton").gameObject().activeSelf());
}

}  // namespace
