/*
 * Tests the game manager's flow over a level: set-up, play, win, loss, retry, revive, the next
 * level, and the ads asked for on the way. Most tests use GameFlowTest, which loads the managers
 * from their prefabs and writes the watched shared events to trail as lines. A test drives the
 * game through SetDead, raised ad events or direct calls, then compares those lines, often with
 * their order. Clearing trail.lines before the step under test keeps earlier raises out of the
 * comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "game/enemies/harmless_enemy.h"
#include "game/managers/level.h"
#include "game_flow_scene.h"
#include "support/case_name.h"

namespace {

using Testing::GameFlowTest;

constexpr float Frame = 1.0f / 60.0f;

// A level placed by hand: a hero and `enemies` enemies, `dead` of them counted as killed.
struct PlacedLevel {
  int enemies = 0;
  int dead = 0;
  // Written straight to isDead and not through SetDead, so placing a dead hero sets no loss going.
  bool heroDead = false;
};

// Arm means the slow camera is made ready for the last kill with the level still open; Nothing
// leaves both the camera and the finish flag as they were.
enum class Outcome { Nothing, Arm, Win, Lose };

struct CheckCase {
  PlacedLevel level;
  Outcome outcome;
};

class CheckWinOrLoseTest : public GameFlowTest, public ::testing::WithParamInterface<CheckCase> {
 protected:
  // Fills the level manager and the tally by hand, so unusual counts can be tested too, even 3
  // dead of 2. Enemies are appended, so a second call in one test would add to the first.
  void Place(const PlacedLevel& placed) {
    levels->currentLevel = Engine::GameObject::Create("Level")->AddComponent<Managers::Level>();
    levels->currentHero = Engine::GameObject::Create("Hero")->AddComponent<Characters::Hero>();
    levels->currentHero->isDead = placed.heroDead;
    for (int i = 0; i < placed.enemies; ++i)
      levels->currentEnemies.emplace_back(Engine::GameObject::Create("Enemy")->AddComponent<Characters::HarmlessEnemy>());
    characters->deadEnemiesCount = placed.dead;
  }
};

TEST_P(CheckWinOrLoseTest, ArmsWinsLosesOrDoesNothing) {
  const CheckCase& c = GetParam();
  Place(c.level);
  currentLevelId->SetValue(4);
  game->CheckWinOrLose();
  EXPECT_TRUE(log().Contains("CheckWinOrLose"));
  EXPECT_EQ(cameras->enableSlowCamera, c.outcome == Outcome::Arm);
  EXPECT_EQ(game->finishLevel, c.outcome == Outcome::Win || c.outcome == Outcome::Lose);
  EXPECT_EQ(trail.Has("FinishLevel level 4 won in 0 s"), c.outcome == Outcome::Win);
  EXPECT_EQ(trail.Has("FinishLevel level 4 lost in 0 s"), c.outcome == Outcome::Lose);
}

// One enemy left arms the camera, even with the hero dead: 3 - 2 = 1 and 1 - 0 = 1. With all
// enemies dead the hero decides, so 2 of 2 is a win or a loss. More dead than enemies, 3 of 2,
// matches neither and does nothing.
INSTANTIATE_TEST_SUITE_P(Counts, CheckWinOrLoseTest,
                         ::testing::Values(CheckCase{{3, 0, false}, Outcome::Nothing},
                                           CheckCase{{3, 1, false}, Outcome::Nothing},
                                           CheckCase{{3, 2, false}, Outcome::Arm},
                                           CheckCase{{3, 2, true}, Outcome::Arm},
                                           CheckCase{{1, 0, false}, Outcome::Arm},
                                           CheckCase{{2, 2, false}, Outcome::Win},
                                           CheckCase{{2, 2, true}, Outcome::Lose},
                                           CheckCase{{1, 1, false}, Outcome::Win},
                                           CheckCase{{2, 3, false}, Outcome::Nothing}),
                         [](const auto& info) {
                           const PlacedLevel& l = info.param.level;
                           return std::to_string(l.dead) + "Of" + std::to_string(l.enemies) + "Dead" +
                                  (l.heroDead ? "AndTheHero" : "");
                         });

TEST_F(GameFlowTest, CheckWinOrLoseWithoutALevelOrHeroDoesNothing) {
  characters->deadEnemiesCount = 0;
  game->CheckWinOrLose();
  EXPECT_FALSE(game->finishLevel);
  levels->currentLevel = Engine::GameObject::Create("Level")->AddComponent<Managers::Level>();
  game->CheckWinOrLose();
  EXPECT_FALSE(game->finishLevel);
  // Both calls are logged, so they did reach the check and stopped at the missing level and then
  // at the missing hero.
  EXPECT_EQ(log().Count("CheckWinOrLose"), 2);
}

TEST_F(GameFlowTest, TheStartStepSetsTheLevelUpOnlyWhenEnteredFromLoading) {
  for (const bool fromLoading : {false, true}) {
    auto* runFromLoading = Shared<Engine::BoolVariable>("var_RunFromLoading");
    runFromLoading->SetValue(fromLoading);
    // Each round makes a flow of its own, so that a start step runs with this round's flag; game
    // is then pointed at the current instance.
    Engine::GameObject* flow = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Prefabs/Main/GameFlow"));
    game = Managers::GameManager::Instance();
    trail.lines.clear();
    runtime().RunFor(1.0f);
    // The flag is used up in both rounds, so a later entry is not taken for one from loading.
    EXPECT_FALSE(runFromLoading->value());
    if (!fromLoading) {
      EXPECT_TRUE(trail.lines.empty());
      EXPECT_FALSE(levels->currentLevel);
    } else {
      EXPECT_EQ(trail.lines, (std::vector<std::string>{"LoadingPanelShow", "LoadingPanelHide", "BannerAdsShow"}));
      ASSERT_TRUE(levels->levelLoaded && hero());
      EXPECT_EQ(aim->hero(), hero());
      EXPECT_EQ(cameras->mainCamera->follow().get(), &hero()->transform());
    }
    Engine::Destroy(flow);
    Step();
  }
}

TEST_F(GameFlowTest, PlayOpensTheTutorialUntilItWasClosedOnce) {
  SetUpLevel(1);
  auto* closeTutorial = Shared<Engine::BoolVariable>("game_CloseTutorial");
  closeTutorial->SetValue(false);
  // With the tutorial not yet closed, Play just opens its panel: the level stays unstarted and the
  // aim inactive until Play is called again.
  game->Play();
  EXPECT_EQ(trail.lines, std::vector<std::string>{"PanelShow Tutorial"});
  EXPECT_FALSE(game->startLevel);
  EXPECT_FALSE(aim->active);
  closeTutorial->SetValue(true);
  game->Play();
  EXPECT_TRUE(game->startLevel);
  EXPECT_TRUE(aim->active);
  EXPECT_EQ(trail.lines.back(), "StartLevel level 1 enemies 2");
}

TEST_F(GameFlowTest, AWinReportsTheOldLevelAdvancesAndSavesThenShowsTheWinScreenAfterTwoSecondsOfGameTime) {
  Start(1);
  // The 2.5 s of play are reported in whole seconds, hence "won in 2 s" below.
  runtime().RunFor(2.5f);
  Engine::Time::SetTimeScale(0.1f);
  trail.lines.clear();
  KillAllEnemies();
  // The finish line still names level 1, although the id stands at 2 once the kills return; the
  // save request comes last.
  EXPECT_EQ(trail.lines, (std::vector<std::string>{"KillEnemy 1", "KillEnemy 2", "FinishLevel level 1 won in 2 s", "SaveData"}));
  EXPECT_TRUE(log().Contains("Win"));
  EXPECT_EQ(currentLevelId->value(), 2);
  EXPECT_FALSE(aim->active);
  // Two seconds of game time last 20 real seconds at a tenth: 19.9 s fall just short, and the next
  // 0.2 s pass them.
  runtime().RunFor(19.9f);
  EXPECT_FALSE(trail.Has("PanelShow Win"));
  EXPECT_TRUE(Sounds().empty() || Sounds().back() != "Win");
  runtime().RunFor(0.2f);
  EXPECT_EQ(std::vector<std::string>(trail.lines.end() - 2, trail.lines.end()),
            (std::vector<std::string>{"PanelHide InGame", "PanelShow Win"}));
  ASSERT_FALSE(Sounds().empty());
  EXPECT_EQ(Sounds().back(), "Win");

  // Once the level is finished, further calls of Win and Lose must do nothing: no new line and no
  // second step of the level id.
  const std::size_t before = trail.lines.size();
  game->Win();
  game->Lose();
  runtime().RunFor(3.0f);
  EXPECT_EQ(trail.lines.size(), before);
  EXPECT_EQ(currentLevelId->value(), 2);
}

TEST_F(GameFlowTest, ALossCountsWithoutSavingAndShowsTheLoseScreenAfterAFifthOfASecond) {
  Start(1);
  auto* loseCount = Shared<Engine::IntVariable>("var_LoseCount");
  trail.lines.clear();
  enemy(0)->SetDead();
  hero()->SetDead();
  EXPECT_TRUE(log().Contains("Kill Hero"));
  EXPECT_TRUE(trail.Has("FinishLevel level 1 lost in 0 s"));
  EXPECT_FALSE(trail.Has("SaveData"));
  EXPECT_EQ(loseCount->value(), 1);
  EXPECT_EQ(currentLevelId->value(), 1);
  const float lostAt = Engine::Time::time();
  runtime().RunUntil([this] { return trail.Has("PanelShow Lose"); }, 3.0f);
  // The delay counts from the hero's death; two frames, about 0.033 s, are allowed for the clock
  // moving in whole frames.
  EXPECT_NEAR(Engine::Time::time() - lostAt, Managers::GameManager::LoseScreenDelay, 2 * Frame);
  EXPECT_EQ(std::vector<std::string>(trail.lines.end() - 2, trail.lines.end()),
            (std::vector<std::string>{"PanelHide InGame", "PanelShow Lose"}));

  game->Lose();
  // The last enemy dies after the loss. All are dead now, yet the finished attempt is not judged
  // again.
  enemy(1)->SetDead();
  EXPECT_EQ(loseCount->value(), 1);
  EXPECT_EQ(trail.Count("FinishLevel level 1 lost in 0 s"), 1);
}

// Retry and the way to the next level around the ads' first level.
struct GateCase {
  int level;
  bool interstitial;
};

class AdGateTest : public GameFlowTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AdGateTest, RetryAndNextLevelAskForAnInterstitialFromTheFirstAdLevel) {
  const GateCase& c = GetParam();
  Shared<Engine::IntVariable>("remoteConfig_MinLevelShowAds")->SetValue(3);
  // Emptied so that the rate-us prompt cannot come in place of the ad or the transition.
  Shared<Engine::IntCollection>("remoteConfig_ShowRateLevels")->Clear();
  currentLevelId->SetValue(c.level);
  game->Retry();
  // With an ad, the retry waits for its answer; without one, the Home panel shows within the call.
  // The next level splits the same way, with the transition as its sign.
  EXPECT_EQ(trail.Has("InterstitialAdsShow retry"), c.interstitial);
  EXPECT_EQ(trail.Has("PanelShow Home"), !c.interstitial) << "the retry runs at once";
  game->NextLevelOrShowPopUp();
  EXPECT_EQ(trail.Has("InterstitialAdsShow next_level"), c.interstitial);
  EXPECT_EQ(game->levelTransfer->gameObject().activeSelf(), !c.interstitial) << "the transition plays at once";
}

INSTANTIATE_TEST_SUITE_P(Boundary, AdGateTest,
                         ::testing::Values(GateCase{1, false}, GateCase{2, false}, GateCase{3, true}, GateCase{4, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// An ad answer raised through the scene data's events, and what it set going.
enum class Answer { InterstitialShown, InterstitialFailed, InterstitialUnavailable, RewardedShown };

std::string AnswerName(Answer answer) {
  switch (answer) {
    case Answer::InterstitialShown: return "InterstitialShown";
    case Answer::InterstitialFailed: return "InterstitialFailed";
    case Answer::InterstitialUnavailable: return "InterstitialUnavailable";
    case Answer::RewardedShown: return "RewardedShown";
  }
  return "";
}

// The three flags are read from what each way leaves behind: retried from the Home panel,
// nextLevel from the active transition, revived from the InGame panel being made active.
struct RouteCase {
  Answer answer;
  std::string placement;
  bool retried;
  bool nextLevel;
  bool revived;
};

class AdAnswerTest : public GameFlowTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(AdAnswerTest, AnswersContinueOnlyTheirOwnPlacement) {
  const RouteCase& c = GetParam();
  SetUpLevel(1);
  trail.lines.clear();
  switch (c.answer) {
    case Answer::InterstitialShown:
      // Inside the fixture, Answer(...) finds GameFlowTest's helper that builds an AdResult, while
      // Answer followed by :: finds the enum, as name lookup before :: passes over functions. Both
      // names can therefore stand side by side here.
      Shared<Korvo::Ads::AdResultGameEvent>("e_Interstitial_ShowSuccess")->Raise(Answer(c.placement));
      break;
    case Answer::InterstitialFailed:
      Shared<Korvo::Ads::AdResultGameEvent>("e_Interstitial_ShowFailed")->Raise(Answer(c.placement));
      break;
    case Answer::InterstitialUnavailable:
      Shared<Engine::StringGameEvent>("e_Interstitial_Unavailable")->Raise(c.placement);
      break;
    case Answer::RewardedShown:
      Shared<Korvo::Ads::AdResultGameEvent>("e_RewardedAd_ShowSuccess")->Raise(Answer(c.placement));
      break;
  }
  EXPECT_EQ(trail.Has("PanelShow Home"), c.retried);
  EXPECT_EQ(game->levelTransfer->gameObject().activeSelf(), c.nextLevel);
  EXPECT_EQ(trail.Has("PanelActive InGame"), c.revived);
}

// An interstitial that failed or was unavailable must carry on just like one that was shown, or
// the player would be left waiting. Revive belongs to the rewarded ad, and an answer whose
// placement does not fit its kind of ad leaves the flow as it is.
INSTANTIATE_TEST_SUITE_P(
    Placements, AdAnswerTest,
    ::testing::Values(RouteCase{Answer::InterstitialShown, "retry", true, false, false},
                      RouteCase{Answer::InterstitialShown, "next_level", false, true, false},
                      RouteCase{Answer::InterstitialFailed, "retry", true, false, false},
                      RouteCase{Answer::InterstitialFailed, "next_level", false, true, false},
                      RouteCase{Answer::InterstitialUnavailable, "retry", true, false, false},
                      RouteCase{Answer::InterstitialUnavailable, "next_level", false, true, false},
                      RouteCase{Answer::InterstitialShown, "revive", false, false, false},
                      RouteCase{Answer::InterstitialUnavailable, "earn_coins", false, false, false},
                      RouteCase{Answer::RewardedShown, "revive", false, false, true},
                      RouteCase{Answer::RewardedShown, "retry", false, false, false},
                      RouteCase{Answer::RewardedShown, "earn_coins", false, false, false}),
    [](const auto& info) { return AnswerName(info.param.answer) + "_" + info.param.placement; });

TEST_F(GameFlowTest, TheRateUsPromptOpensAtMostOnceARunAndNeverOnceRated) {
  Shared<Engine::IntVariable>("remoteConfig_MinLevelShowAds")->SetValue(3);
  auto* rated = Shared<Engine::BoolVariable>("game_Rated");
  rated->SetValue(true);
  currentLevelId->SetValue(5);
  // Already rated, so the call goes straight to the ad: level 5 is past the first ad level, 3.
  game->NextLevelOrShowPopUp();
  EXPECT_EQ(trail.lines, std::vector<std::string>{"InterstitialAdsShow next_level"});
  rated->SetValue(false);
  trail.lines.clear();
  game->NextLevelOrShowPopUp();
  // The call before has opened the prompt and it does not come twice, so this call and the one at
  // level 15 ask for the ad.
  game->NextLevelOrShowPopUp();
  currentLevelId->SetValue(15);
  game->NextLevelOrShowPopUp();
  EXPECT_EQ(trail.lines, (std::vector<std::string>{"PanelShow RateUs", "InterstitialAdsShow next_level",
                                                   "InterstitialAdsShow next_level"}));
}

TEST_F(GameFlowTest, RetryRebuildsTheAttemptAndKeepsTheLossCount) {
  Start(1);
  enemy(0)->SetDead();
  hero()->SetDead();
  runtime().RunFor(1.5f);
  const Characters::Hero* deadHero = hero();
  trail.lines.clear();
  game->DoRetry();
  // No frame runs after DoRetry, so the new hero, the aim, the tally and the main camera must all
  // be in place when it returns.
  EXPECT_EQ(trail.lines, (std::vector<std::string>{"PanelShow Home", "PanelShow InGame"}));
  EXPECT_FALSE(game->startLevel || game->finishLevel);
  EXPECT_EQ(characters->deadEnemiesCount, 0);
  // Kept through a retry, so repeated losses add up; a revive is what sets it back to 0.
  EXPECT_EQ(Shared<Engine::IntVariable>("var_LoseCount")->value(), 1);
  ASSERT_TRUE(hero());
  EXPECT_NE(hero(), deadHero);
  EXPECT_FALSE(hero()->isDead || enemy(0)->isDead);
  EXPECT_EQ(aim->hero(), hero());
  EXPECT_TRUE(cameras->mainCamera->gameObject().activeSelf());
}

TEST_F(GameFlowTest, AReviveBringsTheInGameScreenBackAndClearsTheLossCount) {
  Start(1);
  hero()->SetDead();
  runtime().RunFor(1.5f);
  trail.lines.clear();
  game->Revive();
  EXPECT_EQ(trail.lines, (std::vector<std::string>{"PanelActive InGame", "PanelHide Lose"}));
  EXPECT_FALSE(hero()->isDead);
  EXPECT_TRUE(aim->active);
  EXPECT_FALSE(game->finishLevel);
  EXPECT_EQ(Shared<Engine::IntVariable>("var_LoseCount")->value(), 0);
  // The same attempt goes on with the same level, so no second start is announced.
  EXPECT_FALSE(trail.Has("StartLevel level 1 enemies 2"));
}

TEST_F(GameFlowTest, TheNextLevelTakesThePreloadOverUnderTheTransition) {
  Shared<Engine::IntVariable>("remoteConfig_MinLevelShowAds")->SetValue(10);
  Start(1);
  KillAllEnemies();
  // Builds the next level while the win screen is still pending, so that the transition has a
  // preload to take over.
  levels->SetUpTemporary();
  runtime().RunFor(2.5f);
  trail.lines.clear();
  game->NextLevelOrShowPopUp();
  EXPECT_TRUE(game->levelTransfer->gameObject().activeSelf());
  // The panels change between 0.85 s and 0.95 s after the call, while the cover hides the swap; by
  // 1.45 s the transition is switched off again.
  runtime().RunFor(0.85f);
  EXPECT_TRUE(trail.lines.empty()) << "the cover holds";
  runtime().RunFor(0.1f);
  EXPECT_EQ(trail.lines, (std::vector<std::string>{"PanelShow InGame", "PanelShow Home"}));
  runtime().RunFor(0.5f);
  EXPECT_FALSE(game->levelTransfer->gameObject().activeSelf());
  ASSERT_TRUE(levels->currentLevel && hero());
  EXPECT_EQ(levels->currentLevel->gameObject().name(), "Level2");
  EXPECT_EQ(aim->hero(), hero());
  EXPECT_FALSE(log().Contains("GameManager: no preloaded level to take over; level 2 is set up from its number"));
}

TEST_F(GameFlowTest, TheReturnFromTheBackgroundAsksForAnAppOpenAd) {
  runtime().SendApplicationPause(true);
  EXPECT_TRUE(trail.lines.empty());
  runtime().SendApplicationPause(false);
  EXPECT_EQ(trail.lines, std::vector<std::string>{"AppOpenAdsShow"});
}

// Mended: a revive in a level whose enemies all died after the hero did wins it.
TEST_F(GameFlowTest, AReviveAfterTheLastEnemyDiedWinsTheLevel) {
  Start(1);
  hero()->SetDead();
  // Two dead of two with a dead hero would count as a loss again, but the attempt is already over,
  // so the loss is reported once.
  KillAllEnemies();
  EXPECT_EQ(trail.Count("FinishLevel level 1 lost in 0 s"), 1);
  runtime().RunFor(1.5f);
  game->Revive();
  // The counts are judged again on the revive: 2 of 2 dead and a living hero now make a win.
  EXPECT_TRUE(game->finishLevel);
  EXPECT_TRUE(trail.Has("FinishLevel level 1 won in 0 s")) << "the played time is fixed at its first reading";
  EXPECT_EQ(currentLevelId->value(), 2);
  runtime().RunFor(2.5f);
  EXPECT_EQ(trail.lines.back(), "PanelShow Win");
}

// Mended: an attempt that ends while the aim is held ends the hold's slow motion, whether or
// not a death's slow motion follows.
enum class Ending { LastKill, HeroDeath, LossAlone };

class HeldAimTest : public GameFlowTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(HeldAimTest, TheEndOfAnAttemptWhileAimingRestoresNormalTime) {
  const Ending ending = GetParam();
  Start(1);
  HoldTouch();
  ASSERT_TRUE(aim->IsAiming());
  ASSERT_FLOAT_EQ(Engine::Time::timeScale(), 0.1f);
  switch (ending) {
    case Ending::LastKill:
      KillAllEnemies();
      break;
    case Ending::HeroDeath:
      hero()->SetDead();
      break;
    case Ending::LossAlone:
      // No one dies here, so no death's slow motion follows that could bring the time scale back
      // when it ends.
      game->Lose();
      break;
  }
  runtime().RunFor(1.1f);
  EXPECT_FALSE(aim->IsAiming());
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
  // The win screen comes later than the lose screen, so the last kill gets one more second and the
  // other endings none.
  runtime().RunFor(ending == Ending::LastKill ? 1.0f : 0.0f);
  EXPECT_TRUE(trail.Has(ending == Ending::LastKill ? "PanelShow Win" : "PanelShow Lose")) << "the screen comes in normal time";
}

INSTANTIATE_TEST_SUITE_P(Endings, HeldAimTest, ::testing::Values(Ending::LastKill, Ending::HeroDeath, Ending::LossAlone),
                         [](const auto& info) {
                           return std::string(info.param == Ending::LastKill    ? "LastKill"
                                              : info.param == Ending::HeroDeath ? "HeroDeath"
                                                                                : "LossAlone");
                         });

// Mended: without a preload to take over, the next level is set up from its number.
TEST_F(GameFlowTest, TheNextLevelWithoutAPreloadIsSetUpFromItsNumber) {
  Shared<Engine::IntVariable>("remoteConfig_MinLevelShowAds")->SetValue(10);
  Start(1);
  KillAllEnemies();
  runtime().RunFor(2.5f);
  // Called without SetUpTemporary, so there is no preload and the level must be built from id 2,
  // which the win has set.
  game->NextLevel();
  runtime().RunFor(1.5f);
  EXPECT_TRUE(log().Contains("GameManager: no preloaded level to take over; level 2 is set up from its number"));
  ASSERT_TRUE(levels->levelLoaded && levels->currentLevel && hero());
  EXPECT_EQ(levels->currentLevel->gameObject().name(), "Level2");
  EXPECT_EQ(levels->currentEnemies.size(), 2u);
  EXPECT_EQ(aim->hero(), hero());
  EXPECT_FALSE(game->finishLevel);
}

// "Main" as its scene file builds it, entered from the loading scene.
class MainSceneTest : public Testing::EngineTest {};

// Uses the bare engine fixture, since the scene file brings its own managers and GameFlowTest
// would add a second set.
TEST_F(MainSceneTest, EnteredFromLoadingItSetsTheCurrentLevelUpAndPointsTheCamerasAtItsHero) {
  Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets");
  // Set before the load, as the start step reads the flag and clears it.
  Engine::Resources::Load<Engine::BoolVariable>("Shared/var_RunFromLoading")->SetValue(true);
  ASSERT_TRUE(Engine::SceneManager::LoadSceneAsync("Main"));
  const Managers::LevelManager* levels = nullptr;
  EXPECT_TRUE(runtime().RunUntil(
      [&levels] {
        // Read anew at each check, as there may be no level manager until the scene has loaded.
        levels = Managers::LevelManager::Instance();
        return levels && levels->levelLoaded && levels->currentHero;
      },
      2.0f));
  runtime().RunFor(0.1f);
  ASSERT_TRUE(levels && levels->currentHero);
  ASSERT_NE(Managers::GameManager::Instance(), nullptr);
  ASSERT_NE(Managers::CharacterManager::Instance(), nullptr);
  EXPECT_EQ(Managers::CameraManager::Instance()->mainCamera->follow().get(), &levels->currentHero->transform());
  EXPECT_FALSE(Engine::Resources::Load<Engine::BoolVariable>("Shared/var_RunFromLoading")->value());
  EXPECT_TRUE(log().Messages(Engine::LogType::Error).empty());
}

}  // namespace
