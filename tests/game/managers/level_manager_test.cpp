/*
 * Drives the level manager frame by frame through setting a level up, preloading the next one,
 * taking the preload over, retrying, reviving and timing the play. Loading is spread over frames,
 * so requests are followed by Steps before their results are checked. A direct set-up gets its
 * level number as an argument, while a preload takes it from the shared current-level variable,
 * which must be set first. Outcomes are read from the manager's public references, its child
 * objects, the shared variables and the log.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object_functions.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/events/variable.h"
#include "engine/ui/text.h"
#include "game/characters/aim_controller.h"
#include "game/managers/game_manager.h"
#include "game/managers/level_manager.h"
#include "game/characters/play_scene.h"
#include "game_flow_scene.h"

namespace {

using Managers::LevelManager;

// The manager is dereferenced while the fixture is constructed, so LevelManager::Instance() must
// already yield one once the base class is built.
class LevelManagerTest : public Testing::PlaySceneTest {
 protected:
  LevelManagerTest() : levels(*LevelManager::Instance()), game(Managers::GameManager::Instance()) {
    // The revive test reads the hero back through AimController::Instance(), so the scene needs
    // one, in place before a level brings in its hero.
    Engine::GameObject::Create("AimController")->AddComponent<Characters::AimController>();
  }

  // Sets the level up and runs the frames its loading takes.
  void Load(int level) {
    levels.game_CurrentLevelId.SetValue(level);
    levels.SetUp(level);
    // The first frame creates currentLevel and the second turns levelLoaded true, so a single Step
    // would leave the level present but not ready.
    Step();
    Step();
  }

  // A seed whose first draw beyond the last level gives one of the templates that exist.
  static std::uint32_t SeedForStoredTemplate() {
    // The search has no upper bound and ends at the first seed that draws 2 or 3. Those are two of
    // the 68 templates that can be drawn, so with even draws about one seed in 34 fits.
    for (std::uint32_t seed = 1;; ++seed) {
      Engine::Random::InitState(seed);
      if (const int t = LevelManager::GetLevelId(75); t == 2 || t == 3) {
        // The trial used up a draw. Seeding again rewinds the generator, so the next level beyond
        // 70 gets the same template, provided nothing else draws in between.
        Engine::Random::InitState(seed);
        return seed;
      }
    }
  }

  // The templates read as missing for the rest of the run: the loader keeps what it found
  // when it first looked, here in a folder without them.
  static void MakeUnloadable(std::initializer_list<int> templates) {
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Current();
    assets.SetRoot(WEBSWING_SOURCE_DIR "/assets/Tests/GameFlow/Missing");
    // The failed load is what marks a template as missing, so it must happen while the root points
    // at the other folder. The root is then put back so that templates not listed still load.
    for (const int n : templates) EXPECT_FALSE(Engine::Resources::Load<Engine::GameObject>(LevelPath(n)));
    assets.SetRoot(WEBSWING_SOURCE_DIR "/assets");
  }
  static std::string LevelPath(int n) { return LevelManager::LevelPath(n); }

  LevelManager& levels;
  Managers::GameManager* game = nullptr;
};

TEST_F(LevelManagerTest, TemplateNumbersUpToTheLastAreTheirOwnAndBeyondAreDrawnFromTwoTo69) {
  EXPECT_EQ(LevelManager::GetLevelId(1), 1);
  EXPECT_EQ(LevelManager::GetLevelId(70), 70);
  EXPECT_EQ(LevelManager::LevelPath(7), "Levels/Level7");
  std::set<int> drawn;
  // Cycles through levels 71 to 75. 2000 draws over 68 templates give each about 29 chances, so
  // one left out by mere luck is very unlikely.
  for (int i = 0; i < 2000; ++i) drawn.insert(LevelManager::GetLevelId(71 + i % 5));
  EXPECT_EQ(*drawn.begin(), 2);
  EXPECT_EQ(*drawn.rbegin(), 69);
  EXPECT_EQ(drawn.size(), 68u) << "every template from 2 to 69, never 1 or 70";
}

// The level holds two DynamicObjects: the inactive one it came with and the active copy that is
// played. A retry can bring killed enemies back because play never touches the inactive one.
TEST_F(LevelManagerTest, ALoadedLevelKeepsAnInactiveMasterAndPlaysOnAnActiveCopy) {
  levels.SetUp(1);
  EXPECT_FALSE(levels.levelLoaded);
  EXPECT_EQ(levels.var_ResourceLevelId.value(), 1);
  Step();
  ASSERT_TRUE(levels.currentLevel);
  EXPECT_FALSE(levels.levelLoaded) << "ready one frame after the set-up";
  Step();
  EXPECT_TRUE(levels.levelLoaded);
  const Managers::Level& level = *levels.currentLevel;
  EXPECT_EQ(level.id, 1);
  EXPECT_EQ(level.transform().parent(), &levels.transform());
  ASSERT_TRUE(level.dynamicObjects && levels.currentDynamicObjects);
  EXPECT_FALSE(level.dynamicObjects->gameObject().activeSelf());
  EXPECT_TRUE(levels.currentDynamicObjects->gameObject().activeInHierarchy());
  EXPECT_EQ(levels.currentDynamicObjects->transform().parent(), &level.transform());
  ASSERT_TRUE(levels.currentHero);
  EXPECT_TRUE(levels.currentHero->transform().IsChildOf(levels.currentDynamicObjects->transform()));
  EXPECT_EQ(levels.currentEnemies.size(), 1u);
}

TEST_F(LevelManagerTest, EachTemplatePlaysWithItsFiguresAtRest) {
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    Load(n);
    ASSERT_TRUE(levels.levelLoaded);
    std::vector<float> heights;
    // Heights are taken once the level is ready and compared by index two seconds later, so
    // currentEnemies must keep its order. A figure placed above its surface would drop by more
    // than 0.05 and fail.
    for (const auto& enemy : levels.currentEnemies) heights.push_back(enemy->transform().position().y);
    runtime().RunFor(2.0f);
    for (std::size_t i = 0; i < heights.size(); ++i)
      EXPECT_NEAR(levels.currentEnemies[i]->transform().position().y, heights[i], 0.05f) << "standing on its surface";
    EXPECT_EQ(levels.currentHero->CurrentAnimationState, n == 3 ? "Ceil Idle" : "Ground Idle");
    EXPECT_TRUE(log().Messages(Engine::LogType::Error).empty());
  }
}

TEST_F(LevelManagerTest, TheLabelsShowTheLevelNumberNotTheTemplate) {
  Engine::Text* label = Engine::GameObject::Create("Label")->AddComponent<Engine::Text>();
  // The label must be registered before the set-up for its text to be filled in. Level 75 then
  // plays template 2 or 3 while the label still says 75.
  levels.levelTexts.emplace_back(label);
  SeedForStoredTemplate();
  Load(75);
  ASSERT_TRUE(levels.levelLoaded);
  const int played = levels.var_ResourceLevelId.value();
  EXPECT_TRUE(played == 2 || played == 3) << played;
  EXPECT_EQ(label->text(), "关卡 75");
  EXPECT_EQ(levels.currentLevel->id, played);
}

TEST_F(LevelManagerTest, ATemplateThatCannotBeLoadedIsLoggedAndTheFirstIsPlayedInstead) {
  // Must run before anything asks for templates 5 and 6, because the loader keeps its first
  // answer. Template 1 is left out of the list so that the fallback can load.
  MakeUnloadable({5, 6});
  Load(5);
  EXPECT_TRUE(log().Contains("LevelManager.SetUp: Load level fail"));
  EXPECT_EQ(log().Messages(Engine::LogType::Error), std::vector<std::string>{"LevelManager.SetUp: Load level fail"});
  EXPECT_EQ(log().Messages(Engine::LogType::Warning),
            std::vector<std::string>{"LevelManager: template 5 cannot be loaded; template 1 is played"});
  ASSERT_TRUE(levels.levelLoaded);
  ASSERT_TRUE(levels.currentLevel && levels.currentHero);
  EXPECT_EQ(levels.currentLevel->id, 1);
  EXPECT_EQ(levels.var_ResourceLevelId.value(), 1) << "the background follows the template played";
  EXPECT_EQ(levels.currentEnemies.size(), 1u);

  levels.game_CurrentLevelId.SetValue(6);
  levels.SetUpTemporary();
  Step();
  Step();
  EXPECT_TRUE(log().Contains("LevelManager.LoadTemporaryLevel: Load level fail"));
  EXPECT_TRUE(log().Contains("LevelManager: template 6 cannot be loaded; template 1 is played"));
  levels.ConvertTemporaryLevelToCurrentLevel();
  ASSERT_TRUE(levels.currentLevel && levels.currentHero);
  // The two paths number a fallback differently: the direct set-up of level 5 left id at 1, the
  // template played, while the preload of level 6 ends with id 6 on an object named Level1.
  EXPECT_EQ(levels.currentLevel->gameObject().name(), "Level1");
  EXPECT_EQ(levels.currentLevel->id, 6) << "a preload taken over is its level number";
}

TEST_F(LevelManagerTest, WhenNoTemplateLoadsTheLevelStillCountsAsLoadedAndTheOverlayGoesAway) {
  // Template 1 is the fallback, so it has to be missing too for the manager to run out of choices.
  MakeUnloadable({1, 5});
  Testing::EventTrail trail;
  for (const char* name : {"event_LoadingPanelShow", "event_LoadingPanelHide"})
    trail.Watch(Engine::Resources::Load<Engine::GameEvent>(std::string("Shared/") + name), name);
  // The game flow's start step sets the level up as it does when "Main" opens from loading.
  Engine::Resources::Load<Engine::BoolVariable>("Shared/var_RunFromLoading")->SetValue(true);
  levels.game_CurrentLevelId.SetValue(5);
  // SetUp is not called by the test; the game flow calls it during these frames, with the level
  // number set just above.
  runtime().RunFor(0.5f);
  EXPECT_TRUE(levels.levelLoaded);
  EXPECT_FALSE(levels.currentLevel);
  EXPECT_FALSE(levels.currentHero);
  EXPECT_EQ(trail.lines, (std::vector<std::string>{"event_LoadingPanelShow", "event_LoadingPanelHide"}));
  EXPECT_EQ(log().Messages(Engine::LogType::Error),
            (std::vector<std::string>{"LevelManager.SetUp: Load level fail",
                                      "LevelManager: no template can be loaded; level 5 has no level"}));
}

TEST_F(LevelManagerTest, SettingUpDestroysThePreviousLevelFirst) {
  Load(1);
  // A Ref turns false once its object is destroyed, so it shows that the old level is gone before
  // any frame has run.
  Engine::Ref<Managers::Level> previous = levels.currentLevel;
  levels.SetUp(2);
  EXPECT_FALSE(previous);
  EXPECT_FALSE(levels.currentLevel);
  Step();
  ASSERT_TRUE(levels.currentLevel);
  EXPECT_EQ(levels.currentLevel->id, 2);
  EXPECT_EQ(levels.currentEnemies.size(), 2u);
}

TEST_F(LevelManagerTest, APreloadIsTakenOverOnlyOnceReady) {
  Load(1);
  Engine::Ref<Managers::Level> first = levels.currentLevel;
  levels.game_CurrentLevelId.SetValue(2);
  levels.SetUpTemporary();
  levels.ConvertTemporaryLevelToCurrentLevel();
  EXPECT_EQ(levels.currentLevel, first) << "not ready: nothing changes";
  EXPECT_TRUE(levels.levelLoaded);
  Step();
  Step();
  ASSERT_EQ(levels.transform().childCount(), 2);
  EXPECT_FALSE(levels.transform().GetChild(1)->gameObject().activeSelf()) << "the preload waits inactive";
  // Cleared by hand so that the check below proves the takeover itself sets it; it was still true
  // from level 1.
  levels.levelLoaded = false;
  levels.ConvertTemporaryLevelToCurrentLevel();
  EXPECT_FALSE(first);
  ASSERT_TRUE(levels.currentLevel);
  EXPECT_TRUE(levels.currentLevel->gameObject().activeSelf());
  EXPECT_EQ(levels.currentLevel->id, 2);
  EXPECT_TRUE(levels.levelLoaded);
  EXPECT_EQ(levels.currentEnemies.size(), 2u);
  ASSERT_TRUE(levels.currentHero);
  EXPECT_TRUE(levels.currentDynamicObjects->gameObject().activeInHierarchy());
}

TEST_F(LevelManagerTest, OnlyTheLevelInPlaySetsTheResourceLevel) {
  Load(1);
  levels.game_CurrentLevelId.SetValue(2);
  levels.SetUpTemporary();
  Step();
  Step();
  EXPECT_EQ(levels.var_ResourceLevelId.value(), 1) << "the preload waits without touching it";
  levels.ConvertTemporaryLevelToCurrentLevel();
  EXPECT_EQ(levels.var_ResourceLevelId.value(), 2) << "taken over, it is the level in play";
}

TEST_F(LevelManagerTest, APreloadNoLongerWantedIsDiscarded) {
  struct Case {
    const char* name;
    int framesBeforeTheSetUp;  // 0: still waiting to load; 1: loaded, not yet ready; 2: ready
  };
  // The preload is overtaken at each stage of its loading, since a pending load, a loaded level
  // and a ready one each have to be dropped by SetUp.
  for (const Case c : {Case{"waiting", 0}, Case{"loaded", 1}, Case{"ready", 2}}) {
    SCOPED_TRACE(c.name);
    Load(1);
    levels.game_CurrentLevelId.SetValue(2);
    levels.SetUpTemporary();
    for (int i = 0; i < c.framesBeforeTheSetUp; ++i) Step();
    levels.SetUp(3);
    // Two frames load level 3; the third gives a preload that was not cancelled time to appear as
    // a second child.
    for (int i = 0; i < 3; ++i) Step();
    ASSERT_TRUE(levels.levelLoaded);
    EXPECT_EQ(levels.transform().childCount(), 1) << "no orphan level stays behind";
    EXPECT_EQ(levels.currentLevel->id, 3);
    EXPECT_EQ(levels.var_ResourceLevelId.value(), 3);
    levels.ConvertTemporaryLevelToCurrentLevel();
    EXPECT_EQ(levels.currentLevel->id, 3) << "nothing is left to take over";
  }
}

TEST_F(LevelManagerTest, ANewPreloadReplacesTheOldOne) {
  Load(1);
  levels.game_CurrentLevelId.SetValue(2);
  levels.SetUpTemporary();
  Step();
  Step();
  levels.game_CurrentLevelId.SetValue(3);
  levels.SetUpTemporary();
  Step();
  Step();
  EXPECT_EQ(levels.transform().childCount(), 2) << "the level in play and one preload";
  levels.ConvertTemporaryLevelToCurrentLevel();
  // Children are counted after a frame here, whereas a Ref to a destroyed object is checked at
  // once.
  Step();
  EXPECT_EQ(levels.transform().childCount(), 1);
  EXPECT_EQ(levels.var_ResourceLevelId.value(), 3) << "the newer preload is the one played";
}

TEST_F(LevelManagerTest, RetryBringsKilledEnemiesBackAndRemovesDroppedObjects) {
  Load(2);
  game->var_LoseCount.SetValue(1);
  levels.currentEnemies[0]->SetDead();
  // Parented to the live copy, so it goes when Retry replaces that copy.
  Engine::Ref<Engine::GameObject> dropped = Engine::GameObject::Create("Weapon", &levels.currentDynamicObjects->transform());
  Engine::Ref<Characters::Hero> oldHero = levels.currentHero;
  levels.Retry();
  EXPECT_FALSE(dropped);
  EXPECT_FALSE(oldHero);
  ASSERT_EQ(levels.currentEnemies.size(), 2u);
  for (const auto& enemy : levels.currentEnemies) EXPECT_FALSE(enemy->isDead);
  EXPECT_TRUE(levels.currentDynamicObjects->gameObject().activeInHierarchy());
  EXPECT_TRUE(levels.currentHero);
  EXPECT_EQ(levels.currentLevel->id, 2);
  EXPECT_EQ(game->var_LoseCount.value(), 1) << "a retry keeps the loss count";
  Step();
  EXPECT_EQ(levels.currentLevel->transform().childCount(), 3) << "environment, master and one live copy";
}

TEST_F(LevelManagerTest, ReviveKeepsTheDeadEnemiesAndPlacesAFreshHero) {
  Load(2);
  levels.currentEnemies[0]->SetDead();
  Engine::Ref<Characters::Hero> dead = levels.currentHero;
  // Copied before the hero is moved by (3, 2, 0) and destroyed, so the fresh hero can be compared
  // with the original starting place.
  const Engine::Vector3 start = dead->transform().position();
  dead->transform().SetPosition(start + Engine::Vector3(3, 2, 0));
  dead->SetDead();
  game->var_LoseCount.SetValue(2);
  // No Step follows, so everything checked below must be done before Revive first waits. Unlike a
  // retry, it sets the loss count back to 0 and keeps the live copy with its dead.
  levels.Revive().Forget();
  EXPECT_FALSE(dead);
  ASSERT_TRUE(levels.currentHero);
  EXPECT_FALSE(levels.currentHero->isDead);
  EXPECT_EQ(levels.currentHero->transform().position(), start);
  EXPECT_TRUE(levels.currentHero->transform().IsChildOf(levels.currentDynamicObjects->transform()));
  EXPECT_TRUE(levels.currentEnemies[0]->isDead);
  EXPECT_FALSE(levels.currentEnemies[1]->isDead);
  EXPECT_EQ(game->var_LoseCount.value(), 0);
  EXPECT_EQ(Characters::AimController::Instance()->hero(), levels.currentHero.get());
}

TEST_F(LevelManagerTest, ThePlayedTimeIsFixedAtItsFirstQuery) {
  levels.StartCountPlayedTime();
  // At a tenth of normal speed, two real seconds are only 0.2 of game time, so the expected 2.0
  // tells the two clocks apart.
  Engine::Time::SetTimeScale(0.1f);
  runtime().RunFor(2.0f, 0.1f);
  EXPECT_NEAR(levels.GetPlayedTime(), 2.0f, 1e-3f) << "real seconds";
  runtime().RunFor(1.0f, 0.1f);
  // Another second has passed, yet the answer stays 2.0 and not 3.0, until StartCountPlayedTime
  // begins a new count.
  EXPECT_NEAR(levels.GetPlayedTime(), 2.0f, 1e-3f);
  levels.StartCountPlayedTime();
  runtime().RunFor(0.5f, 0.1f);
  EXPECT_NEAR(levels.GetPlayedTime(), 0.5f, 1e-3f);
}

TEST_F(LevelManagerTest, DestroyingTheLevelClearsWhatIsPlayedButTheHero) {
  Load(1);
  // The references are cleared within the call, while the child count is read a frame later.
  levels.DestroyLevel();
  EXPECT_FALSE(levels.currentLevel);
  EXPECT_FALSE(levels.currentDynamicObjects);
  EXPECT_TRUE(levels.currentEnemies.empty());
  Step();
  EXPECT_EQ(levels.transform().childCount(), 0);
}

}  // namespace
