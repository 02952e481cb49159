/*
 * Checks that events loaded as shared assets reach the component methods to which a prefab's data
 * binds them. The fixture makes a copy of the prefab for each test; a test raises an event fetched
 * through Resources::Load and then reads the calls noted by the copy's TestHolder. The last two
 * tests turn to plain values read from files: variables, a collection, and references that hold a
 * constant or point to a shared variable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object_functions.h"
#include "engine/data/data_test.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/events/collection.h"
#include "engine/events/game_event_listener.h"
#include "engine/events/variable.h"

namespace {

using Engine::GameObject;
using Engine::Resources;
using Testing::TestHolder;
using Testing::TestPayload;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Listener components and shared assets read from files.
class ListenerBindingTest : public Testing::DataTest {
 protected:
  // Both members are set while the fixture is constructed, after the DataTest base and before
  // SetUp. holder must stay below copy, because it is read from it.
  GameObject* copy = Engine::Instantiate(Resources::Load<GameObject>("Tests/Prefabs/Listeners"));
  TestHolder* holder = copy->GetComponent<TestHolder>();
};

TEST_F(ListenerBindingTest, ARaiseReachesTheBoundMethodsInEachArgumentMode) {
  struct Case {
    // Just a label for the failure trace; the lambda beside it picks the event.
    const char* event;
    std::function<void()> raise;
    std::vector<std::string> calls;
  };
  // In the int, string and vector cases the first call takes the payload and the second a value
  // fixed in the data. Raising Count with 42 gives "AddCount 42" and then "SetSpeed 1.500000",
  // with the six decimals that std::to_string writes.
  const Case cases[] = {
      {"none and a fixed int", [] { Resources::Load<Engine::GameEvent>("Tests/Events/Ping")->Raise(); },
       {"Jump", "AddCount 3"}},
      {"int payload and a fixed float", [] { Resources::Load<Engine::IntGameEvent>("Tests/Events/Count")->Raise(42); },
       {"AddCount 42", "SetSpeed 1.500000"}},
      {"string payload and a fixed bool",
       [] { Resources::Load<Engine::StringGameEvent>("Tests/Events/Label")->Raise("win"); },
       {"SetLabel win", "SetFlag 1"}},
      {"vector payload and a fixed string",
       [] { Resources::Load<Engine::Vector2GameEvent>("Tests/Events/Aim")->Raise(Engine::Vector2(2, -1)); },
       {"Aim 2.000000 -1.000000", "SetLabel aimed"}},
      {"record payload",
       [] { Resources::Load<Engine::GameEventT<TestPayload>>("Tests/Events/Payload")->Raise(TestPayload{7}); },
       {"TakePayload 7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // One holder serves all the cases, so the calls of the case before must go first.
    holder->calls.clear();
    c.raise();
    EXPECT_THAT(holder->calls, ElementsAreArray(c.calls));
  }
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(ListenerBindingTest, CodeBoundResponseRunsBeforeTheDataBoundCalls) {
  // Bound long after the data calls were loaded, yet it comes first, so the order does not depend
  // on when a response was added.
  copy->GetComponent<Engine::GameEventListener>()->response.AddListener([this] { holder->calls.push_back("code"); });
  Resources::Load<Engine::GameEvent>("Tests/Events/Ping")->Raise();
  EXPECT_THAT(holder->calls, ElementsAre("code", "Jump", "AddCount 3"));
}

TEST_F(ListenerBindingTest, TheCopyIsBoundToItsOwnTreeAndAnInactiveOneHearsNothing) {
  // Copies the living instance, not the prefab. The bindings in the new tree must lead to its own
  // holder; if they still led to the first one, the last check would find no calls.
  GameObject* second = Engine::Instantiate(copy);
  second->SetActive(false);
  Resources::Load<Engine::GameEvent>("Tests/Events/Ping")->Raise();
  EXPECT_THAT(holder->calls, ElementsAre("Jump", "AddCount 3"));
  EXPECT_THAT(second->GetComponent<TestHolder>()->calls, IsEmpty());
  second->SetActive(true);
  Resources::Load<Engine::GameEvent>("Tests/Events/Ping")->Raise();
  EXPECT_THAT(second->GetComponent<TestHolder>()->calls, ElementsAre("Jump", "AddCount 3"));
}

TEST_F(ListenerBindingTest, ADestroyedTargetIsSkippedSilently) {
  auto* listener = copy->GetComponent<Engine::IntGameEventListener>();
  auto* stranger = GameObject::Create("Stranger")->AddComponent<TestHolder>();
  // Points the AddCount call at an object that is destroyed before the raise. The SetSpeed call
  // after it must still reach the holder.
  listener->responseCalls.front().target = Engine::Ref<Engine::Component>(stranger);
  Engine::DestroyImmediate(&stranger->gameObject());
  Resources::Load<Engine::IntGameEvent>("Tests/Events/Count")->Raise(1);
  EXPECT_THAT(holder->calls, ElementsAre("SetSpeed 1.500000"));
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(ListenerBindingTest, SharedAssetsTakeTheirFileNameAndInitialValue) {
  const auto* coins = Resources::Load<Engine::IntVariable>("Tests/Shared/Coins");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->name(), "Coins");
  EXPECT_EQ(coins->value(), 1000);
  EXPECT_TRUE(Resources::Load<Engine::BoolVariable>("Tests/Shared/Sound")->value());
  EXPECT_FLOAT_EQ(Resources::Load<Engine::FloatVariable>("Tests/Shared/Speed")->value(), 2.5f);
  EXPECT_EQ(Resources::Load<Engine::StringVariable>("Tests/Shared/Title")->value(), "Héros");
  EXPECT_THAT(Resources::Load<Engine::IntCollection>("Tests/Shared/Skins")->items(), ElementsAre(1, 3, 1));
  EXPECT_EQ(Resources::Load<Engine::GameEvent>("Tests/Events/Ping")->name(), "Ping");
  // Ping exists but is an event, so asking for it as a variable gives null and the one error line
  // checked below.
  EXPECT_EQ(Resources::Load<Engine::IntVariable>("Tests/Events/Ping"), nullptr);
  EXPECT_THAT(Errors(), ElementsAre("Resources.Load: 'Tests/Events/Ping' is not a IntVariable"));
}

TEST_F(ListenerBindingTest, ReferencesReadAConstantOrAVariableAndAreCopied) {
  // The second pass uses a copy of the copy, which shows whether the references survive
  // instantiating.
  for (const TestHolder* h : {holder, Engine::Instantiate(copy)->GetComponent<TestHolder>()}) {
    EXPECT_TRUE(h->lives.useConstant());
    EXPECT_EQ(h->lives.value(), 3);
    EXPECT_FALSE(h->sound.useConstant());
    // Compares pointers: both copies must share the one loaded asset, not hold variables of their
    // own.
    EXPECT_EQ(h->sound.variable(), Resources::Load<Engine::BoolVariable>("Tests/Shared/Sound"));
    EXPECT_TRUE(h->sound.value());
  }
  EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
