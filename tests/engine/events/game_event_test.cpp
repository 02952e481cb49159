/*
 * Pins down the order in which an event calls its listeners and what happens when they are added,
 * removed, raise again or throw while a raise is running. Three probes write their labels to one
 * journal in the fixture, and a test compares that journal with the expected order. The last two
 * tests use listener components instead, which register with their event when they are enabled and
 * must fall silent once inactive, disabled or destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/events/game_event.h"
#include "engine/events/game_event_listener.h"
#include "support/engine_fixture.h"

namespace {

using Engine::GameEvent;
using ::testing::ElementsAre;

// A code listener that notes its label and then runs an optional action.
class Probe : public Engine::EventListener<> {
 public:
  Probe(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  std::function<void()> action;
  void OnEventRaised() override {
    journal_.push_back(label_);
    // The action is emptied before it is called, so it runs once. Without this, the case in which
    // b raises the event again would call b's action from inside itself without end.
    if (action) std::exchange(action, nullptr)();
  }

 private:
  std::vector<std::string>& journal_;
  std::string label_;
};

class GameEventTest : public Testing::EngineTest {
 public:
  GameEvent event{"event_Test"};
  std::vector<std::string> journal;
  // The probes keep a reference to the journal, so it must stay declared above them: it is then
  // built first and destroyed last.
  Probe a{journal, "a"}, b{journal, "b"}, c{journal, "c"};
  void RegisterAll() {
    event.RegisterListener(a);
    event.RegisterListener(b);
    event.RegisterListener(c);
  }
};

TEST_F(GameEventTest, CallsListenersLastRegisteredFirstBeforeRaiseReturns) {
  RegisterAll();
  event.RegisterListener(a);  // a second registration keeps the first place
  event.Raise();
  EXPECT_THAT(journal, ElementsAre("c", "b", "a"));
}

struct DuringRaiseCase {
  const char* name;
  // Runs once the three probes are registered and before the first raise.
  std::function<void(GameEventTest&)> arrange;
  std::vector<std::string> firstRaise;
  std::vector<std::string> secondRaise;
};

class DuringRaiseTest : public GameEventTest, public ::testing::WithParamInterface<DuringRaiseCase> {};

TEST_P(DuringRaiseTest, ChangesDuringARaiseFollowTheRules) {
  RegisterAll();
  GetParam().arrange(*this);
  event.Raise();
  EXPECT_EQ(journal, GetParam().firstRaise);
  // The actions are used up by now, so the second raise shows just the registrations that the
  // first one left.
  journal.clear();
  event.Raise();
  EXPECT_EQ(journal, GetParam().secondRaise);
}

// In the nested case c and b run, b raises again, and the inner c, b and a finish before the outer
// raise gets to a: c, b, c, b, a, a.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuringRaiseTest,
    ::testing::Values(
        DuringRaiseCase{"RemovingANotYetCalledListenerSkipsIt",
                        [](GameEventTest& t) {
                          t.c.action = [&t] { t.event.UnregisterListener(t.a); };
                        },
                        {"c", "b"},
                        {"c", "b"}},
        DuringRaiseCase{"RemovingItselfLetsTheOthersRun",
                        [](GameEventTest& t) {
                          // b leaves the list in the middle of its own call, and a, which comes
                          // after it, must still get its turn.
                          t.b.action = [&t] { t.event.UnregisterListener(t.b); };
                        },
                        {"c", "b", "a"},
                        {"c", "a"}},
        DuringRaiseCase{"AnAddedListenerWaitsForTheNextRaise",
                        [](GameEventTest& t) {
                          // a is taken out first so that c can add it back as the newest listener.
                          // It misses the running raise and then leads the next one: a, c, b.
                          t.event.UnregisterListener(t.a);
                          t.c.action = [&t] { t.event.RegisterListener(t.a); };
                        },
                        {"c", "b"},
                        {"a", "c", "b"}},
        DuringRaiseCase{"ANestedRaiseRunsEveryListenerInside",
                        [](GameEventTest& t) { t.b.action = [&t] { t.event.Raise(); }; },
                        {"c", "b", "c", "b", "a", "a"},
                        {"c", "b", "a"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameEventTest, AnExceptionInAListenerIsLoggedAndTheRaiseGoesOn) {
  RegisterAll();
  // The probe writes its label before it runs the action, so b is in the journal although it
  // throws.
  b.action = [] { throw std::runtime_error("bad listener"); };
  event.Raise();
  EXPECT_THAT(journal, ElementsAre("c", "b", "a"));
  EXPECT_TRUE(log().Contains("Exception in a listener of event_Test: bad listener"));
}

struct LevelRecord {
  int levelId = 0;
  bool isWin = false;
};

TEST_F(GameEventTest, TypedEventsCarryTheirPayload) {
  Engine::GameEventT<LevelRecord> finished("event_FinishLevel");
  Engine::StringGameEvent panel("event_PanelShow");
  Engine::GameObject* go = Engine::GameObject::Create("listeners");
  // While the object is inactive the listeners can be given their events. Activating it below
  // enables them with the events already set.
  go->SetActive(false);
  auto* recordListener = go->AddComponent<Engine::GameEventListenerT<LevelRecord>>();
  recordListener->event = &finished;
  recordListener->response.AddListener([&](const LevelRecord& r) { journal.push_back(std::to_string(r.levelId)); });
  auto* stringListener = go->AddComponent<Engine::StringGameEventListener>();
  stringListener->event = &panel;
  stringListener->response.AddListener([&](const std::string& s) { journal.push_back(s); });
  stringListener->response.AddListener([&](const std::string& s) { journal.push_back(s + " again"); });
  go->SetActive(true);
  finished.Raise({7, true});
  panel.Raise("Shop");
  EXPECT_THAT(journal, ElementsAre("7", "Shop", "Shop again"));
  Engine::DestroyImmediate(go);  // the listeners go before these events do
}

TEST_F(GameEventTest, ListenerComponentsHearOnlyWhileActiveAndEnabledAndNotOnceDestroyed) {
  Engine::GameObject* go = Engine::GameObject::Create("listener");
  auto* listener = go->AddComponent<Engine::GameEventListener>();
  listener->event = &event;
  // The component was enabled when it was added, before it had an event. Switching it off and on
  // runs OnEnable again, now with the event in place.
  listener->SetEnabled(false);
  listener->SetEnabled(true);  // registers on OnEnable
  int heard = 0;
  listener->response.AddListener([&] { ++heard; });
  event.Raise();
  go->SetActive(false);
  event.Raise();
  go->SetActive(true);
  event.Raise();
  listener->SetEnabled(false);
  event.Raise();
  listener->SetEnabled(true);
  Engine::Destroy(go);
  event.Raise();  // marked: hears nothing though OnDisable is still to come
  // Of the five raises, the first and the third find the listener active and enabled.
  EXPECT_EQ(heard, 2);
  // Destroy is deferred; this step completes it and takes the listener off the event.
  Step();
  EXPECT_EQ(event.listenerCount(), 0);
}

}  // namespace
