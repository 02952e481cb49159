/*
 * Plays whole rounds in one process, from the home screen to a win or a loss and on to the next
 * level or a retry. Buttons are clicked through their components, while the shot goes through the
 * input system as a scripted press and release, so it takes effect as the runtime advances. The
 * fixture keeps pointers to the managers; panels, hero and level are looked up through them when
 * needed. Waits have time limits, so the tests assert the awaited state afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "engine/data/asset_database.h"
#include "engine/data/resources.h"
#include "engine/events/variable.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "game/managers/game_manager.h"
#include "game/managers/level.h"
#include "game/managers/level_manager.h"
#include "game/managers/ui_manager.h"
#include "game/panels/tutorial_panel.h"
#include "first_level.h"
#include "support/engine_fixture.h"

namespace {

// The game from its loading scene over a fresh data folder, played with scripted touches: the
// first level won with one shot, or lost and retried.
class MainRoadTest : public Testing::EngineTest {
 protected:
  MainRoadTest() {
    runtime().GetSystem<Engine::PlatformSystem>().SetDataFolder(dataFolder());
    Testing::RunToFirstLevel(runtime());
    levels = Managers::LevelManager::Instance();
    game = Managers::GameManager::Instance();
    ui = Engine::FindObjectOfType<Managers::UiManager>();
  }

  template <class T>
  static T* Shared(const std::string& name) {
    return Engine::Resources::Load<T>("Shared/" + name);
  }
  Engine::Button& ButtonOf(const std::string& panel, const std::string& path) const {
    // The panel must have a child at this path that carries a Button, as each result is
    // dereferenced directly.
    return *ui->GetPanel(panel).transform().Find(path)->gameObject().GetComponent<Engine::Button>();
  }
  bool Shown(const std::string& panel) const { return ui->GetPanel(panel).gameObject().activeSelf(); }

  // Play on the home screen, then the tutorial's close once it has appeared.
  void PressPlay() {
    ButtonOf("Home", "PlayButton").Click();
    runtime().RunUntil([this] { return Shown("Tutorial"); }, 2.0f);
    // A failed ASSERT_TRUE returns from this helper and not from the calling test, and it requires
    // the helper to return void.
    ASSERT_TRUE(Shown("Tutorial")) << "a first session shows the tutorial";
    runtime().RunFor(2.0f);
    dynamic_cast<Panels::TutorialPanel&>(ui->GetPanel("Tutorial")).closeButton->Click();
    runtime().RunFor(0.2f);
    ASSERT_TRUE(game->startLevel);
  }
  // Presses beside the hero's chest toward its enemy and lets go two frames later.
  void AimAndRelease() {
    Characters::Hero& hero = *levels->currentHero;
    const Engine::Vector3 chest = hero.chest->position();
    const Engine::Vector3 target = levels->currentEnemies.at(0)->Collider->bounds().center;
    // Normalizing puts the touch one world unit from the chest however far the enemy stands: from
    // (0, 1, 0) toward (3, 5, 0) the offset (3, 4, 0) has length 5, which gives the point (0.6,
    // 1.8, 0).
    const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(chest + (target - chest).normalized());
    // Script frames are absolute, so they are counted from the current one: at frame 1000 the
    // press falls on 1001 and the release on 1003.
    const int frame = Engine::Time::frameCount();
    Engine::ScriptedInput script;
    script.AtFrame(frame + 1, Engine::PointerAction::Press, s.x, s.y)
        .AtFrame(frame + 3, Engine::PointerAction::Release, s.x, s.y);
    runtime().GetSystem<Engine::InputSystem>().SetBackend(std::make_unique<Engine::ScriptedInput>(std::move(script)));
  }
  // The record on disk once the store's writes are done.
  nlohmann::json Saved() const {
    // The flush must come before the read, or the file could still lack the latest record.
    EXPECT_TRUE(Engine::Application::saveStore().Flush());
    std::ifstream in(std::filesystem::path(dataFolder()) / "save.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str())["gameData"];
  }

  Managers::LevelManager* levels = nullptr;
  Managers::GameManager* game = nullptr;
  Managers::UiManager* ui = nullptr;
};

TEST_F(MainRoadTest, PlayAimReleaseKillWinAndCollectFiftyCoinsForLevelTwo) {
  ASSERT_TRUE(ui);
  ASSERT_TRUE(levels->levelLoaded);
  PressPlay();
  AimAndRelease();
  runtime().RunUntil([this] { return log().Contains("Win"); }, 5.0f);
  ASSERT_TRUE(log().Contains("Kill Enemy"));
  ASSERT_TRUE(log().Contains("Win"));
  // Taken as soon as the wait for the win ends, so the difference below measures the delay until
  // the panel shows.
  const float wonAt = Engine::Time::time();
  runtime().RunUntil([this] { return Shown("Win"); }, 5.0f);
  ASSERT_TRUE(Shown("Win"));
  EXPECT_NEAR(Engine::Time::time() - wonAt, 2.0f, 0.05f) << "2 s of game time";

  runtime().RunFor(2.5f);
  ButtonOf("Win", "CloseButton").Click();
  // A first session starts with 1000 coins, and the win adds 50.
  EXPECT_EQ(Shared<Engine::IntVariable>("game_Coins")->value(), 1050);
  const nlohmann::json saved = Saved();
  EXPECT_EQ(saved["Coins"], 1050);
  EXPECT_EQ(saved["CurrentLevelId"], 2);
  // The id is tested as well because levelLoaded was already true for level 1 and could end the
  // wait too early; the null test guards the change of levels.
  runtime().RunUntil([this] { return levels->currentLevel && levels->currentLevel->id == 2 && levels->levelLoaded; }, 6.0f);
  ASSERT_TRUE(levels->currentLevel);
  EXPECT_EQ(levels->currentLevel->id, 2);
  EXPECT_TRUE(levels->currentHero);
}

TEST_F(MainRoadTest, ALossShowsTheLoseScreenAndARetryPlaysAFreshCopy) {
  ASSERT_TRUE(ui);
  PressPlay();
  // Killing the hero directly makes the loss independent of aim and enemy behaviour.
  levels->currentHero->SetDead();
  runtime().RunUntil([this] { return Shown("Lose"); }, 5.0f);
  ASSERT_TRUE(Shown("Lose"));
  ASSERT_TRUE(log().Contains("Lose"));
  ButtonOf("Lose", "RetryButton").Click();
  runtime().RunFor(0.5f);
  EXPECT_FALSE(Shown("Lose"));
  // The hero is read again from the manager, since a retry plays a fresh copy and a pointer kept
  // from before could be stale.
  ASSERT_TRUE(levels->currentHero);
  EXPECT_FALSE(levels->currentHero->isDead);
  EXPECT_EQ(levels->currentLevel->id, 1);
}

}  // namespace
