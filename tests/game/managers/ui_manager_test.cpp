/*
 * Checks that the UI manager maps each panel name to the right screen and does the right amount of
 * work on it. Nine counting panels are wired into the manager's fields, and tests compare their
 * counters, their active state and the log after each call. Show and hide must run the panel's own
 * behaviour, while activate and deactivate must only switch the object. An unknown name must be
 * logged first and then rejected without touching a panel.
 */
#include "game/managers/ui_manager.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/diagnostics/debug.h"
#include "game/core/panel_name.h"
#include "support/engine_fixture.h"

namespace {

using Managers::UiManager;

// A screen that counts the runs of its own show and hide behaviour.
class CountingPanel : public Panels::Panel {
 public:
  // The base call keeps the real behaviour, so the tests can check the object's active state as
  // well as the counter.
  void Show() override {
    ++shows;
    Panel::Show();
  }
  void Hide() override {
    ++hides;
    Panel::Hide();
  }
  int shows = 0;
  int hides = 0;
};

// The order must match the field array in the fixture, because one index picks the name, the field
// and the entry in panels. Win is at index 3, for example, which a later test uses directly.
const char* const kNames[] = {Korvo::PanelName::Home,     Korvo::PanelName::InGame, Korvo::PanelName::Setting,
                              Korvo::PanelName::Win,      Korvo::PanelName::Lose,   Korvo::PanelName::Tutorial,
                              Korvo::PanelName::Shop,     Korvo::PanelName::SkinAlert, Korvo::PanelName::RateUs};

// The manager over nine counting screens, all off, in the order of its fields.
class UiManagerTest : public Testing::EngineTest {
 protected:
  UiManagerTest() {
    manager = Engine::GameObject::Create("UiManager")->AddComponent<UiManager>();
    // Pointers to the manager's fields let one loop wire all nine. Swapping two entries would make
    // the name lookup tests fail for both.
    Engine::Ref<Panels::Panel>* fields[] = {&manager->homePanel,  &manager->inGamePanel,   &manager->settingPanel,
                                            &manager->winPanel,   &manager->losePanel,     &manager->tutorialPanel,
                                            &manager->shopPanel,  &manager->skinAlertPanel, &manager->rateUsPanel};
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      Engine::GameObject* object = Engine::GameObject::Create(kNames[i]);
      panels.push_back(object->AddComponent<CountingPanel>());
      *fields[i] = panels.back();
      // Every screen starts switched off, so a test that finds one active knows that the manager
      // did it.
      object->SetActive(false);
    }
  }

  std::vector<CountingPanel*> panels;
  UiManager* manager = nullptr;
};

TEST_F(UiManagerTest, EachNameReachesItsOwnScreen) {
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    SCOPED_TRACE(kNames[i]);
    // The addresses are compared, so a different panel of the same type does not pass.
    EXPECT_EQ(&manager->GetPanel(kNames[i]), panels[i]);
  }
}

TEST_F(UiManagerTest, ShowAndHideRunTheScreensBehaviourWithTheirLogLines) {
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    const std::string name = kNames[i];
    manager->ShowPanel(name);
    EXPECT_TRUE(panels[i]->gameObject().activeSelf()) << name;
    EXPECT_EQ(panels[i]->shows, 1) << name;
    manager->HidePanel(name);
    EXPECT_FALSE(panels[i]->gameObject().activeSelf()) << name;
    EXPECT_EQ(panels[i]->hides, 1) << name;
    // Each name is shown and hidden once, so a count of exactly 1 also catches a line that is
    // logged twice.
    EXPECT_EQ(log().Count("Show panel: " + name), 1);
    EXPECT_EQ(log().Count("Hide panel: " + name), 1);
  }
}

TEST_F(UiManagerTest, ActivateAndDeactivateOnlySwitchTheObject) {
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    const std::string name = kNames[i];
    manager->ActivePanel(name);
    EXPECT_TRUE(panels[i]->gameObject().activeSelf()) << name;
    manager->InactivePanel(name);
    EXPECT_FALSE(panels[i]->gameObject().activeSelf()) << name;
    // The sum stays 0 only if neither Show nor Hide ran, which is what separates these calls from
    // ShowPanel and HidePanel.
    EXPECT_EQ(panels[i]->shows + panels[i]->hides, 0) << name;
    EXPECT_EQ(log().Count("Active panel: " + name), 1);
    EXPECT_EQ(log().Count("Inactive panel: " + name), 1);
  }
}

TEST_F(UiManagerTest, ShowingAnActiveScreenRunsItsShowAgain) {
  manager->ShowPanel("Win");
  manager->ShowPanel("Win");
  // A count of 2 shows that the manager does not skip a panel that is already active.
  EXPECT_EQ(panels[3]->shows, 2);
}

TEST_F(UiManagerTest, AnUnknownNameIsLoggedThenOutOfRangeNamingPanelName) {
  // The lambdas capture nothing, so they convert to plain function pointers and all four
  // operations fit in one table with their log prefixes.
  const struct {
    void (*operation)(UiManager&, const std::string&);
    const char* line;
  } cases[] = {{[](UiManager& m, const std::string& n) { m.ShowPanel(n); }, "Show panel: "},
               {[](UiManager& m, const std::string& n) { m.HidePanel(n); }, "Hide panel: "},
               {[](UiManager& m, const std::string& n) { m.ActivePanel(n); }, "Active panel: "},
               {[](UiManager& m, const std::string& n) { m.InactivePanel(n); }, "Inactive panel: "}};
  for (const auto& c : cases) {
    for (const char* name : {"home", "", "Unknown"}) {
      // Clearing before each call ties the log line found below to this operation and name, not to
      // an earlier round.
      log().Clear();
      EXPECT_THROW(
          {
            try {
              c.operation(*manager, name);
            } catch (const std::out_of_range& e) {
              EXPECT_NE(std::string(e.what()).find("panelName"), std::string::npos);
              // Rethrown so that EXPECT_THROW still sees the exception. The inner catch exists
              // only to read the message.
              throw;
            }
          },
          std::out_of_range);
      // The line is present even though the call threw, so logging has to come before the lookup.
      EXPECT_TRUE(log().Contains(std::string(c.line) + name)) << c.line << name;
    }
  }
  // Checked once after all twelve failed calls, since any panel touched along the way would still
  // show it in its counters.
  for (const CountingPanel* panel : panels) {
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->shows + panel->hides, 0);
  }
}

}  // namespace
