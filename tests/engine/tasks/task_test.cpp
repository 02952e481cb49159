/*
 * Checks tasks: coroutines that start when called, wait across frames, can hand back a value and
 * can be ended by a token or by the destruction of their owner. DelaySteps and the coroutines of
 * Walker record their progress in one list, which Take empties between checks. Tests call Forget
 * on a task they do not keep, then step frames; neither the end nor the cancellation of a pending
 * wait shows until the next step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "engine/tasks/cancellation_token_source.h"
#include "engine/tasks/operation_canceled.h"
#include "engine/tasks/coroutine_system.h"
#include "engine/tasks/task.h"
#include "engine/tasks/waits.h"
#include "support/engine_fixture.h"
#include "support/case_name.h"

namespace {

using Engine::CancellationToken;
using Engine::CancellationTokenSource;
using Engine::Task;
using ::testing::ElementsAre;

// The members are public because lambdas in the tests reach them through a TaskTest reference,
// which protected access would refuse from a derived test class.
class TaskTest : public Testing::EngineTest {
 public:
  std::vector<std::string> steps;
  // Leaves the list empty, so a check sees what was added since the last call.
  std::vector<std::string> Take() { return std::exchange(steps, {}); }

  // Both arguments are taken by value and so live in the coroutine's frame during the wait. The
  // default token belongs to no source, so the delay runs its full length.
  Task<> DelaySteps(float seconds, CancellationToken token = {}) {
    steps.push_back("before");
    co_await Engine::Delay(seconds, token);
    steps.push_back("after");
  }
};

TEST_F(TaskTest, StartsEagerlyAndRunsItsFirstStepsBeforeTheCallReturns) {
  Task<> task = DelaySteps(1.0f);
  EXPECT_THAT(Take(), ElementsAre("before"));
  EXPECT_FALSE(task.IsCompleted());
  task.Forget();
}

TEST_F(TaskTest, DelayNeverEndsInTheFrameItWasCalledAndZeroResumesNextFrame) {
  DelaySteps(0.0f).Forget();
  Take();
  Step();
  EXPECT_THAT(Take(), ElementsAre("after"));
}

struct DelayCase {
  float seconds;
  float timeScale;
  int framesBefore;  // frames of 1/50 s after which the task must still wait
};

class DelayLengthTest : public TaskTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayLengthTest, EndsInTheFirstTaskPhaseWhereTheScaledTimeReachesItsLength) {
  const DelayCase& c = GetParam();
  Engine::Time::SetTimeScale(c.timeScale);
  DelaySteps(c.seconds).Forget();
  Take();
  // For 0.1 s at scale 1, four frames give 0.08 and the fifth reaches 0.1. With zero frames
  // before, the loop is skipped and the check confirms that the call itself did not finish the
  // delay.
  for (int i = 0; i < c.framesBefore; ++i) Step(0.02f);
  EXPECT_TRUE(Take().empty());
  Step(0.02f);
  EXPECT_THAT(Take(), ElementsAre("after"));
}

INSTANTIATE_TEST_SUITE_P(Cases, DelayLengthTest,
                         ::testing::Values(DelayCase{0.1f, 1.0f, 4}, DelayCase{0.5f, 1.0f, 24},
                                           DelayCase{0.1f, 0.1f, 49},  // stretched tenfold
                                           DelayCase{-1.0f, 1.0f, 0}, DelayCase{0.02f, 1.0f, 0}),
                         [](const auto& info) {
                           return Testing::CaseName(Testing::NumberText(info.param.seconds) + " s at scale " +
                                                    Testing::NumberText(info.param.timeScale));
                         });

TEST_F(TaskTest, DelayReturnsTheSecondsAskedAndRealtimeIgnoresTheScale) {
  Engine::Time::SetTimeScale(0.0f);
  float got = 0.0f;
  // The result is the 0.05 asked for, not the time that passed: with frames of 0.02 s the wait
  // ends at about 0.06.
  [](float& out) -> Task<> { out = co_await Engine::DelayRealtime(0.05f); }(got).Forget();
  runtime().RunFor(0.1f, 0.02f);
  EXPECT_FLOAT_EQ(got, 0.05f);
}

TEST_F(TaskTest, AwaitingATaskGivesItsValueAndAFinishedOneContinuesInline) {
  auto inner = [](float seconds) -> Task<int> {
    co_await Engine::Delay(seconds);
    co_return 7;
  };
  int total = 0;
  [](auto inner, int& total) -> Task<> {
    Task<int> done = []() -> Task<int> { co_return 5; }();
    total += co_await done;  // already finished: no suspension
    total += co_await inner(0.0f);
  }(inner, total).Forget();
  EXPECT_EQ(total, 5);
  Step();
  EXPECT_EQ(total, 12);
}

TEST_F(TaskTest, CancelDuringAWaitEndsTheChainSilentlyAtTheNextTaskPhase) {
  CancellationTokenSource source;
  auto outer = [](TaskTest& t, CancellationToken token) -> Task<> {
    co_await t.DelaySteps(1.0f, token);
    t.steps.push_back("outer after");
  };
  outer(*this, source.Token()).Forget();
  Step();
  source.Cancel();
  // A second Cancel must change nothing. Neither call resumes the waiting task, which is why the
  // list holds just the first step.
  source.Cancel();
  EXPECT_THAT(Take(), ElementsAre("before"));
  runtime().RunFor(2.0f);
  EXPECT_TRUE(Take().empty());
  // Although the outer task was forgotten, its cancellation is not logged, unlike an ordinary
  // exception in a forgotten task.
  EXPECT_TRUE(log().entries().empty());
}

TEST_F(TaskTest, AnAwaiterSeesTheCancellationAsItsOwnOutcome) {
  CancellationTokenSource source;
  std::string outcome;
  [](TaskTest& t, CancellationToken token, std::string& outcome) -> Task<> {
    try {
      co_await t.DelaySteps(1.0f, token);
      outcome = "completed";
    } catch (const Engine::OperationCanceled&) {
      outcome = "canceled";
    }
  }(*this, source.Token(), outcome).Forget();
  source.Cancel();
  EXPECT_EQ(outcome, "");
  Step();
  EXPECT_EQ(outcome, "canceled");
}

TEST_F(TaskTest, AnAlreadyCancelledTokenEndsTheTaskAtOnce) {
  CancellationTokenSource source;
  source.Cancel();
  // The body still runs up to its Delay; with the token already cancelled, the task ends there
  // without waiting a frame.
  Task<> task = DelaySteps(1.0f, source.Token());
  EXPECT_THAT(Take(), ElementsAre("before"));
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.IsCanceled());
}

TEST_F(TaskTest, ForgetLogsAnExceptionAsAnError) {
  []() -> Task<> {
    co_await Engine::NextFrame();
    throw std::runtime_error("boom");
  }().Forget();
  Step();
  EXPECT_TRUE(log().Contains("Exception in task: boom"));
}

TEST_F(TaskTest, WaitUntilAndWaitWhileAreFirstCheckedNextFrame) {
  bool flag = true;
  int resumed = 0;
  auto body = [](bool& flag, int& resumed) -> Task<> {
    co_await Engine::WaitUntil([&] { return flag; });
    ++resumed;
    co_await Engine::WaitWhile([&] { return flag; });
    ++resumed;
  };
  body(flag, resumed).Forget();
  EXPECT_EQ(resumed, 0);
  // The first wait ends in this frame and WaitWhile starts in it, but its condition is first
  // looked at a frame later.
  Step();
  EXPECT_EQ(resumed, 1);
  Step();
  EXPECT_EQ(resumed, 1);
  flag = false;
  Step();
  EXPECT_EQ(resumed, 2);
}

TEST_F(TaskTest, AwaitingAnAsyncOperationResumesOnceItIsDone) {
  Engine::AsyncOperation operation;
  bool resumed = false;
  [](Engine::AsyncOperation& op, bool& resumed) -> Task<> {
    co_await op;
    resumed = true;
  }(operation, resumed).Forget();
  Step();
  EXPECT_FALSE(resumed);
  operation.Complete();
  Step();
  EXPECT_TRUE(resumed);
}

// A component whose member coroutines are owned by it.
class Walker : public Engine::Behaviour {
 public:
  std::vector<std::string>* steps = nullptr;
  Task<> Walk() {
    steps->push_back("walk start");
    co_await Engine::Delay(1.0f);
    steps->push_back("walk end");  // would touch this component
  }
  // Destroys its own object in its first step, then waits on a helper that owns nothing.
  Task<> DestroySelfThenWait() {
    // Destruction is put off to the end of the frame, so the component can still be used in the
    // rest of this step.
    Engine::Destroy(&gameObject());
    steps->push_back("destroyed self");
    co_await Helper(*steps);
    steps->push_back("after helper");
  }
  static Task<> Helper(std::vector<std::string>& steps) {
    co_await Engine::Delay(0.5f);
    steps.push_back("helper end");
  }
};

TEST_F(TaskTest, ADestroyedOwnersCoroutineNeverResumesAndItsAwaiterSeesACancellation) {
  Engine::GameObject* go = Engine::GameObject::Create("walker");
  Walker* walker = go->AddComponent<Walker>();
  walker->steps = &steps;
  std::string outcome;
  [](Walker& walker, std::string& outcome) -> Task<> {
    try {
      co_await walker.Walk();
      outcome = "completed";
    } catch (const Engine::OperationCanceled&) {
      outcome = "canceled";
    }
  }(*walker, outcome).Forget();
  // A second walk with no awaiter covers the forgotten case as well; this is why walk start
  // appears twice below.
  walker->Walk().Forget();
  Step();
  Engine::Destroy(go);
  Step();  // the owner's memory is gone after the first frame's end
  EXPECT_EQ(outcome, "canceled");
  runtime().RunFor(2.0f);
  EXPECT_THAT(Take(), ElementsAre("walk start", "walk start"));
  EXPECT_TRUE(log().entries().empty());
}

TEST_F(TaskTest, AnOwnerDestroyedByItsOwnCoroutineEndsItAtItsNextWaitWithTheHelperItAwaits) {
  Engine::GameObject* go = Engine::GameObject::Create("walker");
  Walker* walker = go->AddComponent<Walker>();
  walker->steps = &steps;
  walker->DestroySelfThenWait().Forget();
  // Runs past the helper's 0.5 s, so a helper left waiting would have added its line.
  runtime().RunFor(1.0f);
  EXPECT_THAT(Take(), ElementsAre("destroyed self"));
  EXPECT_EQ(runtime().GetSystem<Engine::CoroutineSystem>().pendingWaits(), 0u);
  EXPECT_TRUE(log().entries().empty());
}

TEST_F(TaskTest, ATaskIsNotStoppedByDeactivation) {
  Engine::GameObject* go = Engine::GameObject::Create("walker");
  Walker* walker = go->AddComponent<Walker>();
  walker->steps = &steps;
  walker->Walk().Forget();
  // Deactivation ends a component's routines but leaves its tasks waiting, so walk end still
  // arrives.
  go->SetActive(false);
  runtime().RunFor(1.5f);
  EXPECT_THAT(Take(), ElementsAre("walk start", "walk end"));
}

TEST_F(TaskTest, PendingTasksAreFreedWithTheRun) {
  DelaySteps(100.0f).Forget();
  // One task is forgotten and one is still held; both are waiting when the test ends, so their
  // coroutines have to be released without reaching their last step.
  Task<> held = DelaySteps(100.0f);
  Step();
  EXPECT_EQ(runtime().GetSystem<Engine::CoroutineSystem>().pendingWaits(), 2u);
}

}  // namespace
