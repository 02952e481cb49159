#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "engine/data/asset_database.h"
#include "engine/data/resources.h"
#include "engine/events/game_event.h"
#include "engine/events/variable.h"
#include "engine/platform/platform_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/service_system.h"
#include "engine/ui/button.h"
#include "game/characters/hero.h"
#include "game/enemies/enemy.h"
#include "game/managers/game_manager.h"
#include "game/managers/level_manager.h"
#include "game/managers/ui_manager.h"
#include "game/panels/tutorial_panel.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// The game's asset folder seen through links, with level templates 4 to 7 played by templates 1
// to 3, so six levels can follow one another before their own templates exist.
fs::path AssetsWithSixLevels(const fs::path& folder) {
  const fs::path source = WEBSWING_SOURCE_DIR "/assets";
  const fs::path assets = folder / "assets";
  fs::create_directories(assets / "Levels");
  for (const fs::directory_entry& entry : fs::directory_iterator(source))
    if (entry.path().filename() != "Levels") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
  for (int level = 1; level <= 7; ++level)
    fs::create_symlink(source / "Levels" / ("Level" + std::to_string((level - 1) % 3 + 1) + ".json"),
                       assets / "Levels" / ("Level" + std::to_string(level) + ".json"));
  return assets;
}

// How the stand-in ad service behaves in one playthrough.
struct FlowCase {
  const char* name;
  nlohmann::json services;
  const char* interstitialAnswer;  // a warning line that the interstitials' answers leave
};

// A first session from the loading scene under the stand-in services' settings, played as a
// person would through the screens' controls, with kills and deaths made directly.
class PlayedGameTest : public Testing::EngineTest {
 protected:
  // Starts the game and runs until "Main" is active.
  void Launch(const nlohmann::json& services) {
    runtime().GetSystem<Engine::ServiceSystem>().SetSettings(services);
    runtime().GetSystem<Engine::PlatformSystem>().SetDataFolder(dataFolder());
    Engine::AssetDatabase::Current().SetRoot(AssetsWithSixLevels(dataFolder()));
    ASSERT_TRUE(Engine::SceneManager::LoadSceneAsync("Loading"));
    ASSERT_TRUE(RunUntil([] { return Engine::SceneManager::GetActiveScene().name() == "Main"; }, 15.0f));
    levels = Managers::LevelManager::Instance();
    game = Managers::GameManager::Instance();
    ui = Engine::FindObjectOfType<Managers::UiManager>();
    ASSERT_TRUE(levels && game && ui);
  }

  template <class T>
  static T* Shared(const std::string& name) {
    return Engine::Resources::Load<T>("Shared/" + name);
  }
  bool Shown(const std::string& panel) const { return ui->GetPanel(panel).gameObject().activeSelf(); }
  Engine::Button& ButtonOf(const std::string& panel, const std::string& path) const {
    return *ui->GetPanel(panel).transform().Find(path)->gameObject().GetComponent<Engine::Button>();
  }
  bool RunUntil(const std::function<bool()>& done, float seconds) { return runtime().RunUntil(done, seconds); }
  bool LevelReady(int level) const {
    return levels->levelLoaded && levels->currentHero && !levels->currentHero->isDead &&
           Shared<Engine::IntVariable>("game_CurrentLevelId")->value() == level && Shown("Home");
  }
  void PressPlay() {
    ButtonOf("Home", "PlayButton").Click();
    RunUntil([this] { return game->startLevel || Shown("Tutorial"); }, 2.0f);
    if (Shown("Tutorial")) {
      runtime().RunFor(2.0f);
      dynamic_cast<Panels::TutorialPanel&>(ui->GetPanel("Tutorial")).closeButton->Click();
      runtime().RunFor(0.2f);
    }
    ASSERT_TRUE(game->startLevel);
  }
  void KillEveryEnemy() {
    for (const auto& enemy : levels->currentEnemies)
      if (enemy) enemy->SetDead();
  }
  // Wins the level and closes its win screen, then the skin offer or the rate-us prompt that
  // may follow it, without a rating.
  void WinAndClose() {
    KillEveryEnemy();
    ASSERT_TRUE(RunUntil([this] { return Shown("Win"); }, 5.0f));
    runtime().RunFor(2.5f);
    ButtonOf("Win", "CloseButton").Click();
    runtime().RunFor(0.2f);
    if (Shown("SkinAlert")) ButtonOf("SkinAlert", "CloseButton").Click();
    if (Shown("RateUs")) ButtonOf("RateUs", "CloseButton").Click();
  }

  // Kills the hero and waits for the lose screen.
  void Die() {
    levels->currentHero->SetDead();
    ASSERT_TRUE(RunUntil([this] { return Shown("Lose"); }, 5.0f));
  }

  Managers::LevelManager* levels = nullptr;
  Managers::GameManager* game = nullptr;
  Managers::UiManager* ui = nullptr;
};

// Level after level, each won and its win screen closed, and level 3 lost once and retried, under
// the ad service the case describes. No flow may wait for an answer that does not come.
class AdFlowTest : public PlayedGameTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(AdFlowTest, LevelsOneToSixFollowOneAnotherAndARetryAtLevelThreeRestartsIt) {
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam().services));
  for (int level = 1; level <= 6; ++level) {
    ASSERT_TRUE(RunUntil([&] { return LevelReady(level); }, 20.0f)) << "level " << level << " never came";
    ASSERT_NO_FATAL_FAILURE(PressPlay()) << "level " << level;
    if (level == 3) {
      ASSERT_NO_FATAL_FAILURE(Die());
      ButtonOf("Lose", "RetryButton").Click();
      ASSERT_TRUE(RunUntil([&] { return LevelReady(3) && !Shown("Lose"); }, 10.0f)) << "the retry never came";
      ASSERT_NO_FATAL_FAILURE(PressPlay()) << "the retried level 3";
    }
    ASSERT_NO_FATAL_FAILURE(WinAndClose()) << "level " << level;
  }
  ASSERT_TRUE(RunUntil([&] { return LevelReady(7); }, 20.0f));
  EXPECT_FALSE(log().Contains("LevelManager.SetUp: Load level fail"));
  EXPECT_TRUE(log().Contains("ShowInterstitial: next_level"));
  EXPECT_TRUE(log().Contains("ShowInterstitial: retry"));
  EXPECT_TRUE(log().ContainsSubstring(GetParam().interstitialAnswer, Engine::LogType::Warning))
      << GetParam().interstitialAnswer;
}

INSTANTIATE_TEST_SUITE_P(
    Services, AdFlowTest,
    ::testing::Values(FlowCase{"Default", nlohmann::json::object(), "LogShowAdsSuccess: adType=inter, adUnitId=webswing-interstitial, position=next_level"},
                      FlowCase{"NoFill",
                               {{"ads",
                                 {{"formats",
                                   {{"interstitial", {{"loads", "NoFill"}}},
                                    {"rewarded", {{"loads", "NoFill"}}},
                                    {"app_open", {{"loads", "NoFill"}}}}}}}},
                               "ShowInterstitial: next_level Unavailable"},
                      FlowCase{"DisplayFailure",
                               {{"ads", {{"formats", {{"interstitial", {{"shows", "AdDisplayFailed"}}}}}}}},
                               "LogShowAdsFailed: adType=inter, adUnitId=webswing-interstitial, position=next_level"},
                      FlowCase{"NeverInitialises", {{"ads", {{"initializes", false}}}}, "ShowInterstitial: retry Unavailable"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayedGameTest, ARewardedAdClosedBeforeItsRewardRevivesNobodyAndTheNextOneRevives) {
  ASSERT_NO_FATAL_FAILURE(Launch({{"ads", {{"formats", {{"rewarded", {{"shows", {"closedEarly", "complete"}}}}}}}}}));
  ASSERT_TRUE(RunUntil([&] { return LevelReady(1); }, 5.0f));
  ASSERT_NO_FATAL_FAILURE(PressPlay());
  ASSERT_NO_FATAL_FAILURE(Die());
  ButtonOf("Lose", "RetryButton").Click();
  ASSERT_TRUE(RunUntil([&] { return LevelReady(1) && !Shown("Lose"); }, 5.0f));
  ASSERT_NO_FATAL_FAILURE(PressPlay());
  ASSERT_NO_FATAL_FAILURE(Die());
  Engine::Button& revive = ButtonOf("Lose", "ReviveButton");
  ASSERT_TRUE(revive.gameObject().activeInHierarchy()) << "the second loss offers the revive";

  revive.Click();
  runtime().RunFor(5.0f);  // 3 s of ad, then 1 s to load the next
  EXPECT_TRUE(log().ContainsSubstring("LogShowAdsFailed: adType=rewarded, adUnitId=webswing-rewarded, position=revive, "
                                      "reason=RewardNotReceived",
                                      Engine::LogType::Warning));
  EXPECT_TRUE(Shown("Lose")) << "no reward, no revive";
  EXPECT_TRUE(levels->currentHero->isDead);

  revive.Click();
  ASSERT_TRUE(RunUntil([this] { return !Shown("Lose"); }, 5.0f)) << "the ad watched to its end revives";
  runtime().RunFor(0.5f);
  EXPECT_FALSE(levels->currentHero->isDead);
  EXPECT_TRUE(log().ContainsSubstring("LogShowAdsSuccess: adType=rewarded, adUnitId=webswing-rewarded, position=revive",
                                      Engine::LogType::Warning));
}

}  // namespace
