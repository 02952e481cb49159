/*
 * Checks how the real length of a frame becomes game time, and how game time is spent in fixed
 * steps. The table-driven part runs one frame per case; the fixed-step part counts calls on a
 * component over many frames.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"
#include "support/case_name.h"

namespace {

struct TimeCase {
  float realDelta;
  float timeScale;
  float expectedDelta;
  float expectedUnscaled;
};

class TimeScaleTest : public Testing::EngineTest, public ::testing::WithParamInterface<TimeCase> {};

// One frame on a fresh clock, so the running totals must equal the deltas and the frame count must
// be 1.
TEST_P(TimeScaleTest, DeltaIsTheClampedRealDeltaTimesTheScale) {
  const TimeCase& c = GetParam();
  Engine::Time::SetTimeScale(c.timeScale);
  Step(c.realDelta);
  EXPECT_FLOAT_EQ(Engine::Time::deltaTime(), c.expectedDelta);
  EXPECT_FLOAT_EQ(Engine::Time::unscaledDeltaTime(), c.expectedUnscaled);
  EXPECT_FLOAT_EQ(Engine::Time::time(), c.expectedDelta);
  EXPECT_FLOAT_EQ(Engine::Time::unscaledTime(), c.expectedUnscaled);
  EXPECT_EQ(Engine::Time::frameCount(), 1);
}

// A frame is limited to 1/3 s before scaling, so 2 s at scale 0.1 gives 0.1/3 and not 0.2. A
// negative real delta counts as 0. A negative scale stops scaled time only; unscaled time goes on.
INSTANTIATE_TEST_SUITE_P(Cases, TimeScaleTest,
                         ::testing::Values(TimeCase{1.0f / 60, 1.0f, 1.0f / 60, 1.0f / 60},
                                           TimeCase{1.0f / 60, 0.1f, 0.1f / 60, 1.0f / 60},
                                           TimeCase{1.0f / 60, 0.0f, 0.0f, 1.0f / 60},
                                           TimeCase{2.0f, 1.0f, 1.0f / 3, 1.0f / 3},
                                           TimeCase{2.0f, 0.1f, 0.1f / 3, 1.0f / 3},
                                           TimeCase{-1.0f, 1.0f, 0.0f, 0.0f},
                                           TimeCase{1.0f / 60, -3.0f, 0.0f, 1.0f / 60}),
                         [](const auto& info) {
                           // Test names must differ within the suite; here the pair of delta and
                           // scale tells the cases apart.
                           return Testing::CaseName("real " + Testing::NumberText(info.param.realDelta) + " scale " +
                                                    Testing::NumberText(info.param.timeScale));
                         });

struct FixedCounter : Engine::Behaviour {
  int steps = 0;
  float seenDelta = 0;
  void FixedUpdate() override {
    ++steps;
    // Read inside the hook, where deltaTime must report the fixed step and not the frame's delta.
    seenDelta = Engine::Time::deltaTime();
  }
};

class FixedStepTest : public Testing::EngineTest {};

TEST_F(FixedStepTest, FixedStepsConsumeScaledTime) {
  auto* counter = Engine::GameObject::Create("c")->AddComponent<FixedCounter>();
  runtime().RunFor(1.0f);  // 60 frames of 1/60 s
  // One second in steps of 0.02 s.
  EXPECT_EQ(counter->steps, 50);
  EXPECT_FLOAT_EQ(counter->seenDelta, 0.02f);

  // Slow motion with the step following the scale keeps the number of steps.
  counter->steps = 0;
  Engine::Time::SetTimeScale(0.1f);
  // The second of real time is now 0.1 s of game time, and 0.1 / 0.002 is again 50.
  Engine::Time::SetFixedDeltaTime(0.002f);
  runtime().RunFor(1.0f);
  // One step of slack, because the frame times are rounded sums and may end just before or after a
  // step's edge.
  EXPECT_NEAR(counter->steps, 50, 1);
  EXPECT_FLOAT_EQ(counter->seenDelta, 0.002f);
}

TEST_F(FixedStepTest, ComponentsGetNoFixedUpdateBeforeStart) {
  auto* counter = Engine::GameObject::Create("c")->AddComponent<FixedCounter>();
  // Switched off before the first frame. An enabled counter would get about 25 steps in this half
  // second.
  counter->SetEnabled(false);
  runtime().RunFor(0.5f);
  EXPECT_EQ(counter->steps, 0);
}

}  // namespace
