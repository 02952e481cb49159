/*
 * Runs whole start-ups from the "Loading" scene file and checks that the events bound in the scene
 * data reach the save and loading services. Each launch has a runtime of its own, and launches
 * within one test share a data folder, so the first leaves a save that makes the next one a
 * returning player's. Ad readiness comes either from the test, which raises the shared events
 * itself, or from the simulated ad service when its settings let it initialise.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/data/asset_database.h"
#include "engine/data/resources.h"
#include "engine/events/collection.h"
#include "engine/events/event_listener.h"
#include "engine/events/game_event.h"
#include "engine/events/variable.h"
#include "engine/platform/application.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/service_system.h"
#include "engine/services/simulated_ad_mediation.h"
#include "game/managers/loading_manager.h"
#include "game/managers/save_load.h"
#include "game/services/ad_result.h"
#include "support/engine_fixture.h"

namespace {

using Managers::LoadingManager;
using Managers::SaveLoad;

// Repeated calls give the same object, which is how a value set in a test reaches the services.
// The asset root must be set first, so call it only once a Launch exists or, as its constructor
// does, after SetRoot. A missing asset throws, which fails the test instead of dereferencing null.
template <class T>
T& Shared(const std::string& name) {
  T* asset = Engine::Resources::Load<T>("Shared/" + name);
  if (!asset) throw std::runtime_error("no shared asset " + name);
  return *asset;
}

// Counts the raises of one event.
struct RaiseCounter : Engine::EventListener<> {
  int count = 0;
  void OnEventRaised() override { ++count; }
};

// An ad service that never reports initialisation, so the test alone says what it reports.
nlohmann::json SilentAdService() { return {{"ads", {{"initializes", false}}}}; }

// One start of the game from the loading scene file: the program's data, a run of its own over
// this test's data folder, the stand-in services' settings, and what the ad service reports when.
class LoadingSceneTest : public Testing::EngineTest {
 protected:
  struct Launch {
    // Declared first, so it is built before the counter and destroyed after it.
    Engine::Runtime runtime;
    RaiseCounter showAppOpen;

    explicit Launch(const std::string& dataFolder, nlohmann::json services = SilentAdService()) {
      // Settings, data folder and asset root are in place before the scene is requested, because
      // the services in that scene depend on them from their first frames. The counter is
      // registered before the load as well, so that no raise is missed.
      runtime.GetSystem<Engine::ServiceSystem>().SetSettings(std::move(services));
      runtime.GetSystem<Engine::PlatformSystem>().SetDataFolder(dataFolder);
      Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets");
      Shared<Engine::GameEvent>("event_ShowAppOpenAds").RegisterListener(showAppOpen);
      // A non-fatal check, because GoogleTest's fatal assertions return from the function and
      // cannot be used in a constructor.
      EXPECT_TRUE(Engine::SceneManager::LoadSceneAsync("Loading"));
    }
    // Runs until "Main" is active; `report` is raised once at `reportAt` seconds. Gives when
    // "Main" came, or nothing within 12 s.
    std::optional<float> RunToMain(const char* report = nullptr, float reportAt = 0.0f) {
      while (Engine::Time::time() < 12.0f) {
        // The report goes out before the step of the first frame at or past its time, so that same
        // frame can already react to it.
        if (report && Engine::Time::time() >= reportAt) {
          // This event carries an ad result and has its own asset type; the other reports are
          // plain events without a payload.
          if (std::string(report) == "e_AppOpen_LoadSuccess") {
            Korvo::Ads::AdResult loaded;
            loaded.adFormat = "app_open";
            Shared<Korvo::Ads::AdResultGameEvent>(report).Raise(loaded);
          } else {
            Shared<Engine::GameEvent>(report).Raise();
          }
          // Clearing the pointer keeps the report to a single raise.
          report = nullptr;
        }
        runtime.Step(1.0f / 60.0f);
        // Checked after the step, so the time returned is that of the frame in which "Main" became
        // active.
        if (Engine::SceneManager::GetActiveScene().name() == "Main") return Engine::Time::time();
      }
      return std::nullopt;
    }
  };
};

TEST_F(LoadingSceneTest, FirstAndSecondLaunchReachMainAndTheSceneDataBindsTheServices) {
  {
    Launch first(dataFolder());
    const std::optional<float> mainAt = first.RunToMain();
    ASSERT_TRUE(mainAt);
    EXPECT_NEAR(*mainAt, 10.0f, 0.1f) << "7 s of bar, then 3 s of waiting for the ad service";
    EXPECT_THAT(log().Messages(Engine::LogType::Error), ::testing::IsEmpty()) << "the scene files load cleanly";
    EXPECT_TRUE(log().Contains("Init gameData"));
    EXPECT_TRUE(Shared<Engine::BoolVariable>("var_IsFirstSession").value());
    EXPECT_TRUE(Shared<Engine::BoolVariable>("var_RunFromLoading").value());
    EXPECT_EQ(Shared<Engine::IntVariable>("game_Coins").value(), 1000);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);

    // The services outlive the switch and still hear their events.
    LoadingManager* loading = LoadingManager::Instance();
    ASSERT_NE(SaveLoad::Instance(), nullptr);
    ASSERT_NE(loading, nullptr);
    // The manager has moved from "Loading" to the persistent scene, which is why the switch did
    // not destroy it.
    EXPECT_EQ(loading->gameObject().scene(), &first.runtime.dontDestroyOnLoadScene());
    // A value other than the default of 1000, so that the second launch can tell a loaded record
    // from a new one.
    Shared<Engine::IntVariable>("game_Coins").SetValue(1300);
    Shared<Engine::GameEvent>("event_SaveData").Raise();
    EXPECT_TRUE(log().Contains("Save game data"));
    Shared<Engine::GameEvent>("event_LoadingPanelShow").Raise();
    EXPECT_TRUE(loading->panel->activeSelf());
    EXPECT_FALSE(loading->loadingContainer->gameObject().activeSelf());
    Shared<Engine::GameEvent>("event_LoadingPanelHide").Raise();
    EXPECT_FALSE(loading->panel->activeSelf());
    EXPECT_TRUE(log().Contains("LoadingManager: ShowPanel True"));
    EXPECT_TRUE(log().Contains("LoadingManager: ShowPanel False"));
    EXPECT_EQ(first.showAppOpen.count, 0) << "no app-open ad in the first session";
  }
  // Both launches write to the test's one log, so the first one's lines go before the second is
  // checked.
  log().Clear();
  Launch second(dataFolder());
  const std::optional<float> mainAt = second.RunToMain();
  ASSERT_TRUE(mainAt);
  // A returning player does not wait for the silent ad service: "Main" comes as soon as the 6 s
  // bar is full.
  EXPECT_NEAR(*mainAt, 6.0f, 0.1f);
  EXPECT_TRUE(log().Contains("Load gameData"));
  EXPECT_FALSE(Shared<Engine::BoolVariable>("var_IsFirstSession").value());
  EXPECT_EQ(Shared<Engine::IntVariable>("game_Coins").value(), 1300);
  EXPECT_EQ(second.showAppOpen.count, 0);
}

// Quitting right after a setting is changed keeps it: the change is saved when it is made.
TEST_F(LoadingSceneTest, ASettingChangeIsOnDiskBeforeTheNextSaveEvent) {
  const std::string file = dataFolder() + "/save.json";
  {
    Launch launch(dataFolder());
    // Two frames are enough for the asynchronously loaded scene to come up and for the save
    // service to load or create its record.
    launch.runtime.Step(1.0f / 60.0f);
    launch.runtime.Step(1.0f / 60.0f);
    ASSERT_NE(SaveLoad::Instance(), nullptr);
    Shared<Engine::BoolVariable>("setting_MusicEnable").SetValue(false);
    // Cleared here so that the save line below can only come from the setting event.
    log().Clear();
    Shared<Engine::GameEvent>("event_SettingChange").Raise();
    EXPECT_TRUE(log().Contains("Save game data"));
    // The test reads the file itself next, so anything the store still holds back has to be
    // written first.
    ASSERT_TRUE(Engine::Application::saveStore().Flush());
    const nlohmann::json saved = nlohmann::json::parse(*Engine::FileIo::Read(file));
    EXPECT_EQ(saved["gameData"]["MusicEnable"], false);
  }
  Launch next(dataFolder());
  next.runtime.Step(1.0f / 60.0f);
  next.runtime.Step(1.0f / 60.0f);
  EXPECT_FALSE(Shared<Engine::BoolVariable>("setting_MusicEnable").value());
}

// What the ad service reports through the events the scene binds, and what that changes.
struct ReportCase {
  const char* name;
  bool returning;
  // Name of the shared event to raise, with the second at which to raise it below.
  const char* report;
  float reportAt;
  float mainAt;
  int appOpenShows;
};

class LoadingSceneReportTest : public LoadingSceneTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(LoadingSceneReportTest, TheAdEventsReachTheLoadingManager) {
  const ReportCase& c = GetParam();
  // A short earlier launch in the same data folder leaves a save behind, which makes the launch
  // under test a returning player's.
  if (c.returning) {
    Launch earlier(dataFolder());
    earlier.runtime.Step(1.0f / 60.0f);
    earlier.runtime.Step(1.0f / 60.0f);
  }
  Launch launch(dataFolder());
  const std::optional<float> mainAt = launch.RunToMain(c.report, c.reportAt);
  ASSERT_TRUE(mainAt);
  EXPECT_NEAR(*mainAt, c.mainAt, 0.1f);
  // RunToMain returns in the very frame "Main" becomes active, so one more frame gives the ad
  // event time to follow.
  launch.runtime.Step(1.0f / 60.0f);
  EXPECT_EQ(launch.showAppOpen.count, c.appOpenShows);
}

TEST_F(LoadingSceneTest, AReadyServiceEndsTheFirstWaitAndShowsAReturningPlayerItsAppOpenAd) {
  {
    // An empty settings object replaces the silent default, so the simulated ad service
    // initialises by itself.
    Launch first(dataFolder(), nlohmann::json::object());
    const std::optional<float> mainAt = first.RunToMain();
    ASSERT_TRUE(mainAt);
    EXPECT_NEAR(*mainAt, 1.0f, 0.1f) << "the service reports ready after its 1 s of initialisation";
    EXPECT_FALSE(log().Contains("is not ready 3 s after loading"));
    EXPECT_EQ(first.showAppOpen.count, 0);
  }
  Launch second(dataFolder(), nlohmann::json::object());
  const std::optional<float> mainAt = second.RunToMain();
  ASSERT_TRUE(mainAt);
  EXPECT_NEAR(*mainAt, 2.5f, 0.1f) << "1 s to initialise, 1 s to load the app-open ad, 0.5 s to finish the bar";
  // The ad is shown after the switch, so the run continues for a moment before the count is read.
  second.runtime.RunFor(0.5f);
  EXPECT_EQ(second.showAppOpen.count, 1);
  EXPECT_TRUE(log().Contains("ShowAppOpen Ready"));
  // The cast to a reference throws std::bad_cast if another ad service is in place, which fails
  // the test.
  auto& ads = dynamic_cast<Engine::SimulatedAdMediation&>(second.runtime.GetSystem<Engine::ServiceSystem>().ads());
  EXPECT_EQ(ads.showingFormat(), Engine::AdFormat::AppOpen);
}

// In a first session a ready service at 2 s ends the bar at once, so "Main" comes at 2 s and no ad
// follows. For a returning player an ad loaded at 1 s leaves half a second of bar, so "Main" comes
// at 1.5 s and the ad event is raised once.
INSTANTIATE_TEST_SUITE_P(Reports, LoadingSceneReportTest,
                         ::testing::Values(ReportCase{"FirstSessionServiceReady", false, "e_AdServiceReady", 2.0f, 2.0f, 0},
                                           ReportCase{"ReturningAppOpenLoaded", true, "e_AppOpen_LoadSuccess", 1.0f,
                                                      1.5f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
