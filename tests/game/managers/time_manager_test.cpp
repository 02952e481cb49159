/*
 * Checks how aiming and character deaths share one slow-motion state. The table-driven test feeds
 * pointer presses and releases through a scripted input backend, starts deaths by calling the
 * manager directly, and steps frame by frame, comparing time scale, physics step and the death
 * flag at chosen frames. The remaining tests call the manager without input, to measure the length
 * of a death and its effect on direct calls. Time scale is global engine state, so the aim and
 * each death all write to the same value.
 */
#include "game/managers/time_manager.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "game/characters/aim_controller.h"
#include "support/engine_fixture.h"

namespace {

using Managers::TimeManager;

enum class Act { Press, Release, Death };

struct Action {
  int frame;  // the action happens in this frame (a death: just before it)
  Act act;
};

// The flag is on while a death holds the slow motion and off when only the aim does, so a scale of
// 0.1 can go with either value.
struct Check {
  int frame;  // after this frame
  float scale;
  bool smoothSlowMotion;
};

// Checks sit a few frames away from each expected change. In
// AimEndedDuringDeathLeavesSlowUntilItEnds a death started before frame 10 lasts through frame 69,
// so frame 65 is still slow and frame 75 is back to normal.
struct TransitionCase {
  const char* name;
  std::vector<Action> actions;
  std::vector<Check> checks;
};

// At 1/60 s frames a death's 0.1 s of game time at scale 0.1 lasts 60 frames: one started
// before frame 1 ends in frame 60.
const TransitionCase kCases[] = {
    {"AimSlowsAndReleaseRestores",
     {{10, Act::Press}, {20, Act::Release}},
     {{5, 1.0f, false}, {10, 0.1f, false}, {19, 0.1f, false}, {20, 1.0f, false}}},
    {"DeathHoldsForOneRealSecond", {{1, Act::Death}}, {{1, 0.1f, true}, {55, 0.1f, true}, {65, 1.0f, false}}},
    {"AimBegunDuringDeathKeepsSlowAfterIt",
     {{1, Act::Death}, {20, Act::Press}, {90, Act::Release}},
     {{30, 0.1f, true}, {65, 0.1f, false}, {89, 0.1f, false}, {90, 1.0f, false}}},
    {"AimEndedDuringDeathLeavesSlowUntilItEnds",
     {{1, Act::Press}, {10, Act::Death}, {20, Act::Release}},
     {{5, 0.1f, false}, {20, 0.1f, true}, {65, 0.1f, true}, {75, 1.0f, false}}},
    {"AimWhollyInsideDeath",
     {{1, Act::Death}, {10, Act::Press}, {20, Act::Release}},
     {{15, 0.1f, true}, {25, 0.1f, true}, {65, 1.0f, false}}},
    {"TwoOverlappingDeaths",
     {{1, Act::Death}, {30, Act::Death}},
     // The first to end clears the shared flag and restores the scale while the second waits on.
     {{45, 0.1f, true}, {59, 0.1f, true}, {61, 1.0f, false}, {80, 1.0f, false}}},
    {"TwoOverlappingDeathsWhileAiming",
     {{1, Act::Death}, {30, Act::Death}, {40, Act::Press}, {100, Act::Release}},
     {{59, 0.1f, true}, {65, 0.1f, false}, {95, 0.1f, false}, {100, 1.0f, false}}},
};

class TimeManagerTransitionTest : public Testing::EngineTest, public ::testing::WithParamInterface<TransitionCase> {};

// In TwoOverlappingDeathsWhileAiming the first death ends in frame 60 and clears the flag, but the
// aim begun in frame 40 keeps the scale at 0.1 until its release in frame 100.
TEST_P(TimeManagerTransitionTest, ScaleAndPhysicsStepFollowTheAimAndDeaths) {
  const TransitionCase& c = GetParam();
  auto* time = Engine::GameObject::Create("Time")->AddComponent<TimeManager>();
  // The aim controller is what turns the scripted presses into slow motion, so it has to be
  // switched on before the first frame.
  Engine::GameObject::Create("Aim")->AddComponent<Characters::AimController>()->ActiveAim();
  Engine::ScriptedInput script;
  int lastFrame = 0;
  // Deaths are left out because the script carries only pointer actions. The frame loop below
  // starts them.
  for (const Action& a : c.actions)
    if (a.act != Act::Death) script.AtFrame(a.frame, a.act == Act::Press ? Engine::PointerAction::Press : Engine::PointerAction::Release, 100, 100);
  // The script is moved into the backend, so every action must have been added before this point.
  runtime().GetSystem<Engine::InputSystem>().SetBackend(std::make_unique<Engine::ScriptedInput>(std::move(script)));
  for (const Check& check : c.checks) lastFrame = std::max(lastFrame, check.frame);

  std::map<int, Check> checks;
  for (const Check& check : c.checks) checks.emplace(check.frame, check);
  for (int frame = 1; frame <= lastFrame; ++frame) {
    // Deaths start before the step of their frame, so that frame already counts towards the wait
    // and its check sees the slow scale.
    for (const Action& a : c.actions)
      if (a.act == Act::Death && a.frame == frame) time->SlowMotionWhenCharacterDead().Forget();
    Step();
    const auto it = checks.find(frame);
    if (it == checks.end()) continue;
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), it->second.scale) << "after frame " << frame;
    // The physics step shrinks with the scale, from 0.02 to 0.002, so the number of physics steps
    // per rendered frame stays the same in slow motion.
    EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), it->second.scale * 0.02f) << "after frame " << frame;
    EXPECT_EQ(time->smoothSlowMotion(), it->second.smoothSlowMotion) << "after frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Transitions, TimeManagerTransitionTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TimeManagerTest : public Testing::EngineTest {};

TEST_F(TimeManagerTest, TheDeathWaitIsATenthOfAGameSecondAboutOneRealSecond) {
  auto* time = Engine::GameObject::Create("Time")->AddComponent<TimeManager>();
  time->SlowMotionWhenCharacterDead().Forget();
  const float start = Engine::Time::unscaledTime();
  const float gameStart = Engine::Time::time();
  // The run is capped at 3 s, so a flag that never clears fails here instead of hanging the test.
  ASSERT_TRUE(runtime().RunUntil([&] { return !time->smoothSlowMotion(); }, 3.0f));
  // Real time may be off by two frames of 1/60 s, since the end of the wait is only noticed on a
  // frame boundary.
  EXPECT_NEAR(Engine::Time::unscaledTime() - start, TimeManager::SlowLength, 2.0f / 60.0f);
  // One slowed frame adds about 0.0017 s of game time, so this tolerance allows little more than a
  // single frame.
  EXPECT_NEAR(Engine::Time::time() - gameStart, 0.1f, 0.002f);
}

TEST_F(TimeManagerTest, EnableAndDisableAreIgnoredDuringADeath) {
  auto* time = Engine::GameObject::Create("Time")->AddComponent<TimeManager>();
  time->SlowMotionWhenCharacterDead().Forget();
  // A disable would normally bring the scale back to 1. The scale of 0.1 that follows shows that
  // the running death outranks it.
  time->DisableSlowMotion();
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.1f);
  runtime().RunUntil([&] { return !time->smoothSlowMotion(); }, 3.0f);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
  // With the death over, the same manager obeys direct calls again.
  time->EnableSlowMotion();
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.1f);
  EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.002f);
}

// Both conversions multiply by the slow factor of 0.1, so 2 s becomes 0.2 s, once as a plain float
// and once as a duration.
TEST_F(TimeManagerTest, ConversionsScaleByTheSlowFactor) {
  EXPECT_FLOAT_EQ(TimeManager::GetTime(2.0f), 0.2f);
  EXPECT_FLOAT_EQ(TimeManager::GetTimeSpan(2.0f).count(), 0.2f);
}

TEST_F(TimeManagerTest, TheNewestManagerIsTheInstance) {
  auto* first = Engine::GameObject::Create("First")->AddComponent<TimeManager>();
  EXPECT_EQ(TimeManager::Instance(), first);
  // A later manager replaces the earlier one although the first is still alive.
  auto* second = Engine::GameObject::Create("Second")->AddComponent<TimeManager>();
  EXPECT_EQ(TimeManager::Instance(), second);
}

}  // namespace
