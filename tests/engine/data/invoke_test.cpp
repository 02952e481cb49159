/*
 * Checks calls made by method name after a delay, with frames stepped by hand so that the due
 * moment is known. The holder notes the methods run on it in its calls list, and failures are read
 * from Errors(); a test queues calls, steps frames and compares these lists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "engine/data/data_test.h"
#include "engine/data/invoke.h"

namespace {

using Engine::GameObject;
using Testing::TestHolder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InvokeTest : public Testing::DataTest {
 protected:
  TestHolder* holder = GameObject::Create("Target")->AddComponent<TestHolder>();
};

TEST_F(InvokeTest, CallsAfterTheScaledDelayCountedFromTheNextFrame) {
  struct Case {
    float seconds;
    float timeScale;
    int framesBefore;  // frames of 0.1 s that pass without the call
    bool member;       // through Component::Invoke rather than the free function
  };
  // The delay runs in scaled time: at scale 0.5 a 0.1 s frame adds 0.05 s, so 0.3 s is still
  // pending after five frames (0.25 s) and runs in the sixth. A zero delay waits for the next
  // frame and does not run inside Invoke.
  for (const Case c : {Case{0.5f, 1.0f, 4, false}, Case{0.0f, 1.0f, 0, true}, Case{0.3f, 0.5f, 5, true}}) {
    SCOPED_TRACE(c.seconds);
    holder->calls.clear();
    Engine::Time::SetTimeScale(c.timeScale);
    if (c.member) holder->Invoke("Jump", c.seconds);
    else Engine::Invoke(*holder, "Jump", c.seconds);
    for (int i = 0; i < c.framesBefore; ++i) Step(0.1f);
    EXPECT_THAT(holder->calls, IsEmpty());
    Step(0.1f);
    EXPECT_THAT(holder->calls, ElementsAre("Jump"));
    Step(0.1f);
    EXPECT_THAT(holder->calls, ElementsAre("Jump"));
  }
}

TEST_F(InvokeTest, SeveralPendingCallsRunInOrderAndDestroyDropsThem) {
  auto* other = GameObject::Create("Other")->AddComponent<TestHolder>();
  Engine::Invoke(*holder, "Jump", 0.3f);
  Engine::Invoke(*holder, "Jump", 0.1f);
  Engine::Invoke(*other, "Jump", 0.2f);
  Engine::Invoke(*other, "Jump", 0.1f);
  Step(0.1f);
  EXPECT_THAT(holder->calls, ElementsAre("Jump"));
  EXPECT_THAT(other->calls, ElementsAre("Jump"));
  // The holder's pending call goes with it; the other's still runs.
  Engine::Destroy(holder);
  Step(0.1f);
  EXPECT_THAT(other->calls, ElementsAre("Jump", "Jump"));
  // This frame reaches 0.3 s, when the destroyed holder's dropped call was due.
  Step(0.1f);
  Step(0.1f);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(InvokeTest, AnUnknownMethodIsReportedWhenDue) {
  Engine::Invoke(*holder, "Fly", 0.0f);
  Step(0.1f);
  EXPECT_THAT(Errors(), ElementsAre("Testing::TestHolder has no method 'Fly'"));
}

}  // namespace
