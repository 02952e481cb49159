/*
 * Steps a hand-built loading manager through simulated start-ups and checks when its bar fills,
 * when "Main" becomes active and whether the app-open event is raised. The fixture owns the
 * variables and the event that the manager refers to, and listens to that event to record when it
 * is raised. The timeline cases share one loop that passes readiness reports to the manager and
 * samples the bar after each frame. Two further tests cover the animated text and showing and
 * hiding the panel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/asset_database.h"
#include "engine/events/event_listener.h"
#include "engine/platform/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/managers/loading_manager.h"
#include "support/engine_fixture.h"

namespace {

using Managers::LoadingManager;
using ::testing::ElementsAre;

// Changes are seen only at the end of a step, so the 0.05 s tolerances used below amount to three
// frames.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBarWidth = 800.0f;

// A loading manager with its panel, bar and text, as the loading scene builds it; "Main" is a
// one-object scene.
class LoadingManagerTest : public Testing::EngineTest, public Engine::EventListener<> {
 protected:
  void SetUp() override {
    Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets/Tests");
    Engine::GameObject* root = Engine::GameObject::Create("LoadingManager");
    // The root stays inactive until the fields are wired, so that the manager does not wake up
    // with an empty panel or unbound references.
    root->SetActive(false);
    manager = root->AddComponent<LoadingManager>();
    Engine::GameObject* panel = Engine::GameObject::Create("Panel");
    panel->transform().SetParent(&root->transform());
    panel->AddComponent<Engine::Canvas>();
    Engine::GameObject* container = Engine::GameObject::Create("Container");
    container->transform().SetParent(&panel->transform());
    Engine::GameObject* bar = Engine::GameObject::Create("Bar");
    bar->transform().SetParent(&container->transform());
    Engine::GameObject* text = Engine::GameObject::Create("Text");
    text->transform().SetParent(&panel->transform());
    manager->panel = panel;
    manager->loadingContainer = container->AddComponent<Engine::Image>();
    manager->loadingBar = bar->AddComponent<Engine::Image>();
    manager->loadingText = text->AddComponent<Engine::Text>();
    // The references point at the fixture's own variables, so a test can choose the kind of
    // session and read back what the manager writes.
    manager->var_RunFromLoading = Engine::BoolReference(&runFromLoading);
    manager->var_IsFirstSession = Engine::BoolReference(&firstSession);
    manager->event_ShowAppOpenAds = &showAppOpenAds;
    showAppOpenAds.RegisterListener(*this);
    root->SetActive(true);
    // This width counts as a full bar: barFraction divides by the same constant.
    bar->GetComponent<Engine::RectTransform>()->sizeDelta = {kBarWidth, 40.0f};
  }
  // Keeps the time as well as the count, so that a test can check the ad event does not come
  // before the scene switch.
  void OnEventRaised() override { showRaisedAt.push_back(Engine::Time::time()); }

  float barFraction() const { return manager->loadingBar->rectTransform().localSize().x / kBarWidth; }
  bool inMain() const { return Engine::SceneManager::GetActiveScene().name() == "Main"; }

  Engine::BoolVariable runFromLoading{"var_RunFromLoading"};
  Engine::BoolVariable firstSession{"var_IsFirstSession"};
  Engine::GameEvent showAppOpenAds{"event_ShowAppOpenAds"};
  std::vector<float> showRaisedAt;
  LoadingManager* manager = nullptr;
};

// One start-up: who the player is, when the ad service and an app-open ad report ready, and
// what the bar and the scene switch do.
struct TimelineCase {
  const char* name;
  bool firstSession;
  // Seconds from the start of the run; an empty value means the report never comes.
  std::optional<float> openAdsAt;
  std::optional<float> serviceReadyAt;
  float barFullAt;
  float mainAt;
  bool showsAppOpen;
  bool warns;
  // {time, bar fraction} checkpoints.
  std::vector<std::pair<float, float>> bar;
};

class LoadingTimelineTest : public LoadingManagerTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(LoadingTimelineTest, FillsTheBarAndActivatesMainOnTime) {
  const TimelineCase& c = GetParam();
  firstSession.SetValue(c.firstSession);
  manager->SetUpAndLoadMainScene();
  EXPECT_TRUE(runFromLoading.value());
  std::optional<float> barFullAt;
  std::optional<float> mainAt;
  std::size_t checkpoint = 0;
  // Runs to 12 s, past the latest expected switch at 10.02 s, and goes on after "Main" is active
  // so that late reports are delivered too.
  while (Engine::Time::time() < 12.0f) {
    const float now = Engine::Time::time();
    // From its time onwards each report is repeated before every step, so the manager also has to
    // cope with hearing it again. A time of 0 reports before the first frame.
    if (c.openAdsAt && now >= *c.openAdsAt) manager->OnOpenAdsReady();
    if (c.serviceReadyAt && now >= *c.serviceReadyAt) manager->OnAdServiceReady();
    Step(kFrame);
    // Only the first frame with a full bar is kept; the threshold sits just under 1 to allow for
    // float rounding.
    if (!barFullAt && barFraction() >= 0.9999f) barFullAt = Engine::Time::time();
    if (!mainAt && inMain()) mainAt = Engine::Time::time();
    // A loop rather than a single check, since one frame may pass more than one checkpoint.
    while (checkpoint < c.bar.size() && Engine::Time::time() >= c.bar[checkpoint].first) {
      EXPECT_NEAR(barFraction(), c.bar[checkpoint].second, 0.02f) << "at " << c.bar[checkpoint].first << " s";
      ++checkpoint;
    }
  }
  ASSERT_TRUE(barFullAt);
  ASSERT_TRUE(mainAt);
  EXPECT_NEAR(*barFullAt, c.barFullAt, 0.05f);
  EXPECT_NEAR(*mainAt, c.mainAt, 0.05f);
  EXPECT_EQ(showRaisedAt.size(), c.showsAppOpen ? 1u : 0u);
  if (c.showsAppOpen) {
    EXPECT_GE(showRaisedAt[0], *mainAt);
  }
  // The warning belongs only to the case where the service stays silent: the bar is full at 7 s
  // and the wait gives up at 10 s. A report at 9 s ends the wait after 2 s, without a warning.
  EXPECT_EQ(log().ContainsSubstring("LoadingManager: the ad service is not ready 3 s after loading",
                                    Engine::LogType::Warning),
            c.warns);
  EXPECT_TRUE(manager->alive()) << "the manager survives the switch";
  EXPECT_TRUE(manager->panel) << "and so does its panel";
}

// A returning player's bar takes 6 s, so 1.5 s gives 1.5 / 6 = 0.25. An app-open ad ready at 2 s
// lifts the bar from a third to about 0.8 and fills the rest in half a second; one ready at 8 s is
// too late, as "Main" came at 6.03 s. A first session's bar takes 7 s, so 1.4 s gives 0.2; a
// service ready at 3 s fills it at once, and an early app-open report changes nothing.
INSTANTIATE_TEST_SUITE_P(
    StartUps, LoadingTimelineTest,
    ::testing::Values(
        TimelineCase{"ReturningWithoutAppOpen", false, std::nullopt, 0.0f, 6.0f, 6.03f, false, false,
                     {{1.5f, 0.25f}, {3.0f, 0.5f}, {4.5f, 0.75f}}},
        TimelineCase{"ReturningWithAppOpenAt2s", false, 2.0f, 0.0f, 2.52f, 2.53f, true, false,
                     {{1.0f, 1.0f / 6.0f}, {1.99f, 1.0f / 3.0f}, {2.04f, 0.8f}, {2.27f, 0.9f}}},
        TimelineCase{"ReturningWithAppOpenLate", false, 8.0f, 0.0f, 6.0f, 6.03f, false, false, {{3.0f, 0.5f}}},
        TimelineCase{"FirstSessionServiceReadyAt3s", true, 1.0f, 3.0f, 3.0f, 3.02f, false, false,
                     {{1.4f, 0.2f}, {2.8f, 0.4f}}},
        TimelineCase{"FirstSessionServiceReadyAt9s", true, std::nullopt, 9.0f, 7.0f, 9.02f, false, false,
                     {{3.5f, 0.5f}, {8.0f, 1.0f}}},
        TimelineCase{"FirstSessionServiceNeverReady", true, std::nullopt, std::nullopt, 7.0f, 10.02f, false, true,
                     {{3.5f, 0.5f}, {9.0f, 1.0f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingManagerTest, TheTextCyclesSixStepsEveryFifthOfASecond) {
  firstSession.SetValue(true);
  manager->SetUpAndLoadMainScene();
  std::vector<std::pair<std::string, float>> shown{{manager->loadingText->text(), 0.0f}};
  // The end lies between the seventh change at 1.4 s and the eighth at 1.6 s, so the starting text
  // and seven changes make eight entries.
  while (Engine::Time::time() < 1.45f) {
    Step(kFrame);
    if (manager->loadingText->text() != shown.back().first)
      shown.emplace_back(manager->loadingText->text(), Engine::Time::time());
  }
  const std::vector<std::string> expected{"LOADING",    "LOADING.",  "LOADING..", "LOADING...",
                                          "LOADING..", "LOADING.", "LOADING",   "LOADING."};
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].first, expected[i]);
    // A change is noticed up to one frame late; the extra thousandth covers rounding.
    EXPECT_NEAR(shown[i].second, 0.2f * static_cast<float>(i), kFrame + 1e-3f) << i;
  }
}

TEST_F(LoadingManagerTest, ShowPanelHidesTheBarForGoodAndHidingStopsTheTextForGood) {
  Step();
  EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
  manager->ShowPanel(true);
  EXPECT_TRUE(manager->panel->activeSelf());
  EXPECT_FALSE(manager->loadingContainer->gameObject().activeSelf());
  EXPECT_EQ(manager->loadingText->text(), "LOADING");
  // Covers the changes at 0.2 s and 0.4 s, hence two dots.
  runtime().RunFor(0.45f);
  EXPECT_EQ(manager->loadingText->text(), "LOADING..");
  manager->ShowPanel(false);
  EXPECT_FALSE(manager->panel->activeSelf());
  runtime().RunFor(1.0f);
  manager->ShowPanel(true);
  runtime().RunFor(1.0f);
  EXPECT_EQ(manager->loadingText->text(), "LOADING..") << "the text stays where it stopped";
  EXPECT_THAT(log().Messages(Engine::LogType::Log),
              ElementsAre("LoadingManager: ShowPanel True", "LoadingManager: ShowPanel False",
                          "LoadingManager: ShowPanel True"));
}

}  // namespace
