/*
 * Runs the real canvas prefab on top of the game flow and checks each screen's buttons, timings,
 * labels and events. Tests click buttons, raise shared events or call the UI manager, then read
 * object states, the trail of raised events, the log and the opened pages. Many checks depend on
 * fades and delays, so the order and length of the RunFor calls matter. The last tests set up the
 * ad service to cover the consent form in and outside its region.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/events/variable.h"
#include "engine/platform/platform_system.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/service_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/managers/game_flow_scene.h"
#include "game/managers/ui_manager.h"
#include "game/panels/home_panel.h"
#include "game/panels/in_game_panel.h"
#include "game/panels/setting_panel.h"
#include "game/panels/tutorial_panel.h"
#include "game/ui/enemy_status.h"
#include "game/ui/setting_switch.h"

namespace {

// The play scene's flow with its canvas: every screen from the canvas prefab, wired to the
// shared events as in "Main".
class ScreensSceneTest : public Testing::GameFlowTest {
 protected:
  // The fields are cached from the canvas by child name, so renaming one of these children in the
  // prefab breaks the whole fixture. Screens that start switched off are found this way too.
  ScreensSceneTest() {
    canvas = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Prefabs/Main/Canvas"));
    manager = canvas->GetComponent<Managers::UiManager>();
    home = canvas->transform().Find("HomePanel")->gameObject().GetComponent<Panels::HomePanel>();
    tutorial = canvas->transform().Find("TutorialPanel")->gameObject().GetComponent<Panels::TutorialPanel>();
    setting = canvas->transform().Find("SettingPanel")->gameObject().GetComponent<Panels::SettingPanel>();
    inGame = canvas->transform().Find("InGamePanel")->gameObject().GetComponent<Panels::InGamePanel>();
    closeTutorial = Shared<Engine::BoolVariable>("game_CloseTutorial");
  }

  Engine::Button& ButtonAt(const std::string& path) const {
    return *canvas->transform().Find(path)->gameObject().GetComponent<Engine::Button>();
  }
  Engine::GameObject& ObjectAt(const std::string& path) const { return canvas->transform().Find(path)->gameObject(); }
  const std::vector<std::string>& OpenedUrls() { return runtime().GetSystem<Engine::PlatformSystem>().openedUrls(); }
  // The list is kept in a local so that begin and end belong to the same vector.
  int SoundCount(const std::string& clip) {
    const std::vector<std::string> sounds = Sounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
  }

  Engine::GameObject* canvas = nullptr;
  Managers::UiManager* manager = nullptr;
  Panels::HomePanel* home = nullptr;
  Panels::TutorialPanel* tutorial = nullptr;
  Panels::SettingPanel* setting = nullptr;
  Panels::InGamePanel* inGame = nullptr;
  Engine::BoolVariable* closeTutorial = nullptr;
};

TEST_F(ScreensSceneTest, EveryScreenIsKnownByNameAndOnlyHomeAndInGameStartOn) {
  // The flag says whether the screen is on right after the canvas is created. Each name must also
  // match its object, as "Home" does "HomePanel".
  const std::vector<std::pair<std::string, bool>> screens = {
      {"Home", true}, {"InGame", true}, {"Setting", false}, {"Win", false}, {"Lose", false},
      {"Tutorial", false}, {"Shop", false}, {"SkinAlert", false}, {"RateUs", false}};
  for (const auto& [name, on] : screens) {
    EXPECT_EQ(manager->GetPanel(name).gameObject().activeSelf(), on) << name;
    EXPECT_EQ(manager->GetPanel(name).gameObject().name(), name + "Panel");
  }
}

TEST_F(ScreensSceneTest, TheFourScreenEventsReachTheScreens) {
  Shared<Engine::StringGameEvent>("event_PanelShow")->Raise("Setting");
  EXPECT_TRUE(setting->gameObject().activeSelf());
  EXPECT_TRUE(log().Contains("Show panel: Setting"));
  Shared<Engine::StringGameEvent>("event_PanelHide")->Raise("Setting");
  EXPECT_FALSE(setting->gameObject().activeSelf());
  Shared<Engine::StringGameEvent>("event_PanelActive")->Raise("Win");
  EXPECT_TRUE(manager->GetPanel("Win").gameObject().activeSelf());
  Shared<Engine::StringGameEvent>("event_PanelInactive")->Raise("Home");
  EXPECT_FALSE(home->gameObject().activeSelf());
  // Screen names are case-sensitive: "home" is still logged as a show request, then ends in an
  // error naming the parameter.
  Shared<Engine::StringGameEvent>("event_PanelShow")->Raise("home");
  EXPECT_TRUE(log().Contains("Show panel: home"));
  EXPECT_TRUE(log().ContainsSubstring("panelName", Engine::LogType::Error));
}

TEST_F(ScreensSceneTest, TheShopAndSettingButtonsOpenTheirScreensThroughTheShowEvent) {
  SetUpLevel(1);  // the shop previews the played hero
  const std::pair<const char*, const char*> buttons[] = {{"HomePanel/ShopButton", "Shop"}, {"HomePanel/SettingButton", "Setting"}};
  for (const auto& [path, screen] : buttons) {
    SCOPED_TRACE(screen);
    // Cleared for each button, so the count of 1 belongs to this click alone.
    trail.lines.clear();
    ButtonAt(path).Click();
    EXPECT_EQ(trail.Count(std::string("PanelShow ") + screen), 1) << "every listener of the event hears it";
    EXPECT_TRUE(manager->GetPanel(screen).gameObject().activeSelf());
    manager->HidePanel(screen);
  }
}

// On a new record Play opens the tutorial, and the level starts when the tutorial is closed. Home
// goes off within 0.25 s. The hand is checked 0.5 s after the click, past its 0.2 + 0.2 s, and the
// close button at 1.9 s, past its 1.5 s delay and its growth to full size.
TEST_F(ScreensSceneTest, PlayOnANewRecordFadesHomeOutAndOpensTheTutorial) {
  SetUpLevel(1);
  ButtonAt("HomePanel/PlayButton").Click();
  EXPECT_TRUE(trail.Has("PanelShow Tutorial"));
  EXPECT_FALSE(trail.Has("StartLevel level 1 enemies 2"));
  EXPECT_TRUE(home->gameObject().activeSelf()) << "home fades out for 0.2 s";
  EXPECT_FALSE(ButtonAt("HomePanel/ShopButton").interactable);
  runtime().RunFor(0.25f);
  EXPECT_FALSE(home->gameObject().activeSelf());
  // The shop button grows to twice its size while home fades out; the next show has to bring it
  // back to 1.
  EXPECT_FLOAT_EQ(ObjectAt("HomePanel/ShopButton").transform().localScale().x, 2.0f);

  Engine::GameObject& close = ObjectAt("TutorialPanel/CloseButton");
  const Engine::Image& hand = *ObjectAt("TutorialPanel/Hand").GetComponent<Engine::Image>();
  runtime().RunFor(0.25f);
  EXPECT_FLOAT_EQ(hand.color.a, 1.0f) << "the pictures pop in after 0.2 s over 0.2 s";
  EXPECT_FALSE(close.activeSelf());
  runtime().RunFor(1.4f);
  EXPECT_TRUE(close.activeSelf()) << "the close button comes 1.5 s after the show";
  EXPECT_FLOAT_EQ(close.transform().localScale().x, 1.0f);

  // Counted before the click, since the Play button may already have added its own sound.
  const int clicks = SoundCount("Click");
  close.GetComponent<Engine::Button>()->Click();
  EXPECT_TRUE(closeTutorial->value());
  EXPECT_TRUE(trail.Has("SaveData"));
  EXPECT_FALSE(tutorial->gameObject().activeSelf());
  EXPECT_EQ(trail.Count("StartLevel level 1 enemies 2"), 1);
  Step();
  EXPECT_EQ(SoundCount("Click"), clicks + 1);
}

TEST_F(ScreensSceneTest, TheTutorialsCloseButtonIsHiddenOnlyBeforeItsFirstReveal) {
  Engine::GameObject& close = ObjectAt("TutorialPanel/CloseButton");
  manager->ShowPanel("Tutorial");
  EXPECT_FALSE(close.activeSelf());
  // Runs past the reveal at 1.5 s. The second show must then offer the button at once and at full
  // size, with no new wait.
  runtime().RunFor(2.0f);
  manager->HidePanel("Tutorial");
  manager->ShowPanel("Tutorial");
  EXPECT_TRUE(close.activeSelf());
  EXPECT_FLOAT_EQ(close.transform().localScale().x, 1.0f);
}

TEST_F(ScreensSceneTest, PlayAfterTheTutorialWasClosedStartsTheLevelAndFillsTheEnemyRow) {
  // Has to be set before the click, because Play uses it to choose between the tutorial and the
  // level start.
  closeTutorial->SetValue(true);
  SetUpLevel(1);
  manager->ShowPanel("InGame");
  ButtonAt("HomePanel/PlayButton").Click();
  EXPECT_FALSE(trail.Has("PanelShow Tutorial"));
  EXPECT_EQ(trail.Count("StartLevel level 1 enemies 2"), 1);
  const Ui::EnemyStatus& row = *ObjectAt("InGamePanel/EnemyStatus").GetComponent<Ui::EnemyStatus>();
  ASSERT_EQ(row.enemyCounts().size(), 2u);
  // The kill travels from the enemy through the shared event to the row, where icons are marked
  // from the front.
  enemy(1)->SetDead();
  EXPECT_TRUE(row.enemyCounts()[0]->isDead);
  EXPECT_FALSE(row.enemyCounts()[1]->isDead);
}

// Covers two clicks in one frame and a third one frame later, once with the tutorial still to come
// and once with it closed. The first round must give one tutorial and no start, the second one
// start and no tutorial.
TEST_F(ScreensSceneTest, PlayActsOncePerShowingOfHome) {
  for (const bool tutorialClosed : {false, true}) {
    SCOPED_TRACE(tutorialClosed ? "tutorial closed" : "new record");
    closeTutorial->SetValue(tutorialClosed);
    trail.lines.clear();
    manager->ShowPanel("Home");
    Engine::Button& play = ButtonAt("HomePanel/PlayButton");
    play.Click();
    play.Click();
    Step();
    play.Click();
    // Matches the beginning of each line, so a start counts whatever its level and enemy number.
    const int starts = static_cast<int>(std::count_if(trail.lines.begin(), trail.lines.end(),
                                                      [](const std::string& l) { return l.rfind("StartLevel", 0) == 0; }));
    EXPECT_EQ(starts, tutorialClosed ? 1 : 0);
    EXPECT_EQ(trail.Count("PanelShow Tutorial"), tutorialClosed ? 0 : 1);
    manager->HidePanel("Tutorial");
    // Lets home's 0.2 s fade finish first; its switch-off could otherwise fall into the next
    // showing.
    runtime().RunFor(0.3f);
  }
  manager->ShowPanel("Home");
  home->Play();
  // The trail still holds the start from the loop's second round, so one more makes 2. No level
  // was set up here, hence 0 enemies.
  EXPECT_EQ(trail.Count("StartLevel level 1 enemies 0"), 2) << "a new showing plays again";
}

TEST_F(ScreensSceneTest, TheCrossPromotionShowsFromItsLevelAndOpensTheStorePage) {
  Engine::GameObject& cross = ObjectAt("HomePanel/CrossPromotion");
  // Level 4 lies just below the limit and 5 is the first to show it. Level 1 comes last to prove
  // that the button also goes away again after it has been shown.
  const struct {
    int level;
    bool shown;
  } cases[] = {{4, false}, {5, true}, {12, true}, {1, false}};
  for (const auto& c : cases) {
    currentLevelId->SetValue(c.level);
    manager->ShowPanel("Home");
    EXPECT_EQ(cross.activeSelf(), c.shown) << c.level;
    manager->HidePanel("Home");
    // Checked before any time passes: the button goes at once and does not wait for home's fade.
    EXPECT_FALSE(cross.activeSelf()) << c.level;
    runtime().RunFor(0.3f);
  }
  currentLevelId->SetValue(12);
  manager->ShowPanel("Home");
  cross.GetComponent<Engine::Button>()->Click();
  ASSERT_EQ(OpenedUrls().size(), 1u);
  // The whole referrer is one query value, so its own = and & are escaped as %3D and %26. The
  // spaces in the campaign name are encoded twice, first to %20 and then to %2520. The level
  // number at the time of the click goes into the medium.
  EXPECT_EQ(OpenedUrls()[0],
            "https://play.google.com/store/apps/details?id=com.korvo.ropehero&referrer="
            "utm_source%3Dkorvocross%26utm_medium%3Dlevel_12%26utm_campaign%3Dwebswing%2520cross%2520promotion");
}

TEST_F(ScreensSceneTest, EachSwitchFlipsItsSettingAndRaisesTheChangeWithoutSaving) {
  // This event is not in the base trail's lines as needed here, so it is watched before the first
  // click.
  trail.Watch(Shared<Engine::GameEvent>("event_SettingChange"), "SettingChange");
  manager->ShowPanel("Setting");
  Step();
  for (const char* name : {"Music", "Sound", "Vibrate"}) {
    SCOPED_TRACE(name);
    // Each setting starts on, so the first click turns it off and makes its image transparent, and
    // the second restores both. Two clicks give two change events, and neither may save.
    trail.lines.clear();
    auto* variable = Shared<Engine::BoolVariable>(std::string("setting_") + name + "Enable");
    const Engine::Image& image = *ObjectAt(std::string("SettingPanel/") + name).GetComponent<Engine::Image>();
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    Engine::Button& button = ButtonAt(std::string("SettingPanel/") + name);
    button.Click();
    EXPECT_FALSE(variable->value());
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    button.Click();
    EXPECT_TRUE(variable->value());
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    EXPECT_EQ(trail.Count("SettingChange"), 2);
    EXPECT_FALSE(trail.Has("SaveData"));
  }
}

TEST_F(ScreensSceneTest, TheVersionLabelAndThePrivacyPage) {
  // Set before the screen is shown, so that the label picks it up; the "v" is added by the screen.
  runtime().GetSystem<Engine::PlatformSystem>().version = "2.4.1";
  manager->ShowPanel("Setting");
  EXPECT_EQ(ObjectAt("SettingPanel/Version").GetComponent<Engine::Text>()->text(), "v2.4.1");
  ButtonAt("SettingPanel/PrivacyButton").Click();
  EXPECT_EQ(OpenedUrls(), (std::vector<std::string>{"https://korvo.games/privacy-policy"}));
}

TEST_F(ScreensSceneTest, TheCoinLabelFollowsTheCoinChange) {
  Step();
  const Engine::Text& label = *ObjectAt("HomePanel/Coins/CoinText").GetComponent<Engine::Text>();
  EXPECT_EQ(label.text(), "1000");
  // The value is stored before the event is raised. No frame runs before the check, so the label
  // has to be rewritten while the event is being handled.
  Shared<Engine::IntVariable>("game_Coins")->SetValue(1050);
  Shared<Engine::GameEvent>("event_CoinsChange")->Raise();
  EXPECT_EQ(label.text(), "1050");
  EXPECT_TRUE(log().Contains("on coinChange event"));
}

// One consent set-up: the ad settings handed to the service, and whether the click on the consent
// button must log the warning.
struct ConsentCase {
  const char* name;
  nlohmann::json ads;
  bool warned;
};

class ConsentFormTest : public ScreensSceneTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentFormTest, TheFormIsOfferedOnlyInTheConsentRegionAndAFailureWarns) {
  Engine::ServiceSystem& services = runtime().GetSystem<Engine::ServiceSystem>();
  // The settings go in before Initialize, which works from them. The waits leave time first for
  // the start-up and then for the form to answer.
  services.SetSettings({{"ads", GetParam().ads}});
  services.ads().Initialize(nullptr);
  runtime().RunFor(1.1f);
  manager->ShowPanel("Setting");
  ButtonAt("SettingPanel/ConsentButton").Click();
  runtime().RunFor(1.2f);
  EXPECT_EQ(log().Count("CMP Form Unavailable"), GetParam().warned ? 1 : 0);
}

// The form appears without a warning in just one case, the GDPR region with a working form. A
// failing form there, another region and an unknown region each log the warning once.
INSTANTIATE_TEST_SUITE_P(
    Regions, ConsentFormTest,
    ::testing::Values(ConsentCase{"GdprShown", {{"consentGeography", "gdpr"}}, false},
                      ConsentCase{"GdprFailed", {{"consentGeography", "gdpr"}, {"consentForm", {{"result", "FormUnavailable"}}}}, true},
                      ConsentCase{"Other", {{"consentGeography", "other"}}, true},
                      ConsentCase{"Unknown", {{"consentGeography", "unknown"}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensSceneTest, TheConsentCallbackNamesTheOutcome) {
  Engine::ServiceSystem& services = runtime().GetSystem<Engine::ServiceSystem>();
  services.SetSettings({{"ads", {{"consentGeography", "gdpr"}, {"consentForm", {{"delay", 0.1}}}}}});
  std::vector<std::string> outcomes;
  // Records the flag and the message together, so the final comparison also checks the order of
  // the answers. It refers to a local list, so both answers have to arrive before the test ends.
  const auto note = [&](bool shown, const std::string& message) { outcomes.push_back((shown ? "yes " : "no ") + message); };
  // Asked before the ad service is initialized, so the answer is a refusal. The same call after
  // Initialize and 1.1 s succeeds, and by then the region is known as well.
  setting->LoadAndShowCmpFlow(note);
  runtime().RunFor(0.2f);
  services.ads().Initialize(nullptr);
  runtime().RunFor(1.1f);
  EXPECT_TRUE(setting->CheckIsGdprRegion());
  setting->LoadAndShowCmpFlow(note);
  // Longer than the form's delay of 0.1 s, so its answer is in before the list is compared.
  runtime().RunFor(0.2f);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"no SdkNotInitialized", "yes The CMP alert was shown successfully."}));
}

}  // namespace
