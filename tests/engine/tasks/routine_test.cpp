/*
 * Follows routines started on a component through waits, nesting, stopping and failure. Ticker's
 * coroutines and the lambdas beside them write a line to a list at the points they reach, and the
 * tests advance frames and compare the list, so a missing line shows that a routine did not
 * resume. StartRoutine runs the body up to its first wait within the call, and later parts run as
 * frames pass. The stop cases share one test body and differ in the function that ends the
 * routine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tasks/routine.h"
#include "engine/tasks/task.h"
#include "engine/tasks/waits.h"
#include "support/engine_fixture.h"

namespace {

using Engine::GameObject;
using Engine::Routine;
using Engine::RoutineHandle;
using ::testing::ElementsAre;

// Counts the ticks of a routine that waits between them.
class Ticker : public Engine::Behaviour {
 public:
  std::vector<std::string>* ticks = nullptr;  // outlives the component
  // The wait comes after each tick, so the last tick is followed by a full wait before done:
  // Tick(0.1f, 2) needs two waits, about 0.2 s.
  Routine Tick(float seconds, int count) {
    for (int i = 0; i < count; ++i) {
      ticks->push_back("tick " + std::to_string(i));
      co_await Engine::WaitForSeconds(seconds);
    }
    ticks->push_back("done");
  }
  Routine Outer() {
    ticks->push_back("outer start");
    co_await Tick(0.0f, 1);
    ticks->push_back("outer end");
  }
  // Waiting a frame first makes the throw happen during a resume and not inside StartRoutine.
  Routine Throwing() {
    co_await Engine::NextFrame();
    throw std::runtime_error("bad step");
  }
};

class RoutineTest : public Testing::EngineTest {
 protected:
  void SetUp() override {
    object = GameObject::Create("ticker");
    ticker = object->AddComponent<Ticker>();
    ticker->ticks = &ticks;
  }
  std::vector<std::string> ticks;
  GameObject* object = nullptr;
  Ticker* ticker = nullptr;
};

TEST_F(RoutineTest, StartsAtOnceAndResumesOncePerWait) {
  const RoutineHandle handle = ticker->StartRoutine(ticker->Tick(0.1f, 2));
  EXPECT_TRUE(handle);
  EXPECT_THAT(ticks, ElementsAre("tick 0"));
  runtime().RunFor(0.1f, 0.02f);
  EXPECT_THAT(ticks, ElementsAre("tick 0", "tick 1"));
  runtime().RunFor(0.1f, 0.02f);
  EXPECT_THAT(ticks, ElementsAre("tick 0", "tick 1", "done"));
}

TEST_F(RoutineTest, NonPositiveWaitResumesNextFrame) {
  ticker->StartRoutine(ticker->Tick(-1.0f, 1));
  EXPECT_THAT(ticks, ElementsAre("tick 0"));
  Step();
  EXPECT_THAT(ticks, ElementsAre("tick 0", "done"));
}

TEST_F(RoutineTest, WaitsStretchTenfoldAtTimeScaleOneTenth) {
  Engine::Time::SetTimeScale(0.1f);
  ticker->StartRoutine(ticker->Tick(0.1f, 1));
  // 49 frames of 0.02 s at scale 0.1 add up to 0.098 scaled seconds, just short of 0.1; the next
  // frame reaches it.
  runtime().RunFor(0.98f, 0.02f);
  EXPECT_THAT(ticks, ElementsAre("tick 0"));
  Step(0.02f);
  EXPECT_THAT(ticks, ElementsAre("tick 0", "done"));
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTheTimeScale) {
  Engine::Time::SetTimeScale(0.0f);
  // A coroutine lambda takes what it needs as parameters, since its captures would live in the
  // lambda object, which is gone at the end of this statement while the routine still waits.
  // Parameters are kept in the coroutine's own frame.
  ticker->StartRoutine([](Ticker& t) -> Routine {
    co_await Engine::WaitForSecondsRealtime(0.04f);
    t.ticks->push_back("done");
  }(*ticker));
  runtime().RunFor(0.04f, 0.02f);
  EXPECT_THAT(ticks, ElementsAre("done"));
}

TEST_F(RoutineTest, AwaitingASubRoutineRunsItInsideTheRoutine) {
  ticker->StartRoutine(ticker->Outer());
  EXPECT_THAT(ticks, ElementsAre("outer start", "tick 0"));
  // One frame finishes the inner routine and carries on with the outer one; going back to the
  // caller costs no extra frame.
  Step();
  EXPECT_THAT(ticks, ElementsAre("outer start", "tick 0", "done", "outer end"));
}

TEST_F(RoutineTest, AwaitsAnAsyncOperation) {
  Engine::AsyncOperation operation;
  ticker->StartRoutine([](Ticker& t, Engine::AsyncOperation& op) -> Routine {
    co_await op;
    t.ticks->push_back("loaded");
  }(*ticker, operation));
  Step();
  operation.Complete();
  EXPECT_TRUE(ticks.empty());
  Step();
  EXPECT_THAT(ticks, ElementsAre("loaded"));
}

struct StopCase {
  const char* name;
  std::function<void(Ticker&, RoutineHandle)> stop;
};

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, AStoppedRoutineNeverResumes) {
  // Three ticks are asked for, so a routine that survived the stop would add lines during the
  // second that follows.
  const RoutineHandle handle = ticker->StartRoutine(ticker->Tick(0.1f, 3));
  Step();
  GetParam().stop(*ticker, handle);
  EXPECT_TRUE(handle);  // the handle value stays set
  runtime().RunFor(1.0f);
  EXPECT_THAT(ticks, ElementsAre("tick 0"));
  EXPECT_EQ(runtime().GetSystem<Engine::CoroutineSystem>().routineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineStopTest,
    ::testing::Values(
        StopCase{"ByHandle", [](Ticker& t, RoutineHandle h) { t.StopRoutine(h); }},
        StopCase{"ByHandleTwice",
                 [](Ticker& t, RoutineHandle h) {
                   t.StopRoutine(h);
                   t.StopRoutine(h);
                 }},
        StopCase{"All", [](Ticker& t, RoutineHandle) { t.StopAllRoutines(); }},
        StopCase{"ByDeactivation", [](Ticker& t, RoutineHandle) { t.gameObject().SetActive(false); }},
        StopCase{"ByParentDeactivation",
                 [](Ticker& t, RoutineHandle) {
                   // The ticker's own object is not switched off here; it becomes inactive through
                   // its new parent.
                   GameObject* parent = GameObject::Create("parent");
                   t.transform().SetParent(&parent->transform());
                   parent->SetActive(false);
                 }},
        StopCase{"ByDestruction", [](Ticker& t, RoutineHandle) { Engine::Destroy(&t.gameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, DisablingTheBehaviourDoesNotStopItsRoutines) {
  ticker->StartRoutine(ticker->Tick(0.0f, 1));
  ticker->SetEnabled(false);
  Step();
  EXPECT_THAT(ticks, ElementsAre("tick 0", "done"));
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndReactivationDoesNotRestartIt) {
  // Passed by reference because StartRoutine returns the handle after the body has run to its
  // first wait. A copy would hold the empty handle, and the wait before StopRoutine lets the
  // assignment happen first.
  RoutineHandle self;
  self = ticker->StartRoutine([](Ticker& t, RoutineHandle& self) -> Routine {
    co_await Engine::NextFrame();
    // Stopping does not cut off the running step: the body goes on to its next co_await and is not
    // resumed from there.
    t.StopRoutine(self);
    t.ticks->push_back("after stop, same step");
    co_await Engine::NextFrame();
    t.ticks->push_back("never");
  }(*ticker, self));
  runtime().RunFor(0.1f);
  EXPECT_THAT(ticks, ElementsAre("after stop, same step"));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndGivesAnEmptyHandle) {
  object->SetActive(false);
  // The empty list shows that making the routine object runs none of its body; a successful start
  // would have added the first tick.
  EXPECT_FALSE(ticker->StartRoutine(ticker->Tick(0.1f, 1)));
  EXPECT_TRUE(log().Contains("A routine cannot start on the inactive object \"ticker\""));
  EXPECT_TRUE(ticks.empty());
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnErrorLine) {
  ticker->StartRoutine(ticker->Throwing());
  runtime().RunFor(0.1f);
  EXPECT_TRUE(log().Contains("Exception in routine: bad step"));
  EXPECT_EQ(runtime().GetSystem<Engine::CoroutineSystem>().routineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesResumeBeforeTasksInTheFrame) {
  std::vector<std::string> order;
  ticker->StartRoutine([](std::vector<std::string>& order) -> Routine {
    co_await Engine::NextFrame();
    order.push_back("routine");
  }(order));
  // A task starts by itself when called, so both coroutines are waiting for the same next frame
  // before Step.
  [](std::vector<std::string>& order) -> Engine::Task<> {
    co_await Engine::NextFrame();
    order.push_back("task");
  }(order).Forget();
  Step();
  EXPECT_THAT(order, ElementsAre("routine", "task"));
}

}  // namespace
