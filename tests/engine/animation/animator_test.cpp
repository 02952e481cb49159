/*
 * Drives an Animator through a small controller of three clips and checks its state, its place in
 * the clip and the events it fires. The fixture puts an EventLog beside the animator on one
 * object; the animator calls the log's declared methods by name, and the tests read back the
 * recorded calls. Time passes only through the runtime's steps, so each expected position follows
 * from the clip's length, the speed and the time scale. Refused requests are checked through the
 * log messages they leave.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "engine/data/declaration.h"
#include "support/engine_fixture.h"
#include "support/case_name.h"

namespace {

using Engine::AnimationClip;
using Engine::Animator;
using Engine::AnimatorController;

// Notes every animation event it gets; can react to one by name.
struct EventLog : Engine::Behaviour {
  std::vector<std::string> calls;
  // Lets a test act from inside an event, while the animator is still in the middle of its
  // advance.
  std::function<void(const std::string&)> react;
  void Step() { Note("Step"); }
  void Swing() { Note("Swing"); }
  void Hit() { Note("Hit"); }

 private:
  void Note(const std::string& method) {
    calls.push_back(method);
    // Comes last because the reaction may destroy this component; nothing of it is touched
    // afterwards.
    if (react) react(method);
  }
};

// Events name their method as text, so a method has to be declared here to be found.
const Engine::Declaration<EventLog> eventLogDeclaration = Engine::Declaration<EventLog>("AnimatorTestEventLog")
                                                              .Method("Step", &EventLog::Step)
                                                              .Method("Swing", &EventLog::Swing)
                                                              .Method("Hit", &EventLog::Hit);

class AnimatorTest : public Testing::EngineTest {
 protected:
  // "Idle" is added first and is the state the animator starts in. "Walk" loops with an event in
  // mid-clip, while "Attack" plays once with events exactly on its first and last moments, where
  // an off-by-one in the event window would show.
  AnimatorTest() {
    controller.AddState(AnimationClip("Idle", 2.0f, true));
    controller.AddState(AnimationClip("Walk", 1.0f, true, {{0.5f, "Step"}}));
    controller.AddState(AnimationClip("Attack", 1.0f, false, {{0.0f, "Swing"}, {1.0f, "Hit"}}));
    object = Engine::GameObject::Create("Hero");
    events = object->AddComponent<EventLog>();
    animator = object->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(&controller);
  }

  float Normalized() const { return animator->GetCurrentAnimatorStateInfo().normalizedTime; }

  AnimatorController controller{"Hero"};
  Engine::GameObject* object = nullptr;
  EventLog* events = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndListsItsClips) {
  EXPECT_EQ(animator->currentStateName(), "Idle");
  ASSERT_EQ(controller.animationClips().size(), 3u);
  EXPECT_EQ(controller.animationClips()[1].name(), "Walk");
  EXPECT_FLOAT_EQ(controller.animationClips()[1].length(), 1.0f);
  EXPECT_TRUE(animator->HasState("Attack"));
  // State names are matched with their case.
  EXPECT_FALSE(animator->HasState("attack"));
}

struct CrossFadeCase {
  const char* label;
  const char* state;
  int layer;
  float offset;
  float expectedNormalized;  // right after the cross-fade
};

class CrossFadeTest : public AnimatorTest, public ::testing::WithParamInterface<CrossFadeCase> {};

TEST_P(CrossFadeTest, ContinuesOrRestarts) {
  const CrossFadeCase& c = GetParam();
  animator->CrossFade("Walk", 0.0f);
  // Half of the one-second "Walk" puts the clip at 0.5, so continuing (0.5), restarting (0) and
  // jumping (0.25) give different results.
  runtime().RunFor(0.5f);
  ASSERT_NEAR(Normalized(), 0.5f, 1e-4f);
  animator->CrossFade(c.state, 0.25f, c.layer, c.offset);
  // The target state is current at once, although the blend into it still runs; no time passes
  // between the call and these checks.
  EXPECT_EQ(animator->currentStateName(), c.state);
  EXPECT_NEAR(Normalized(), c.expectedNormalized, 1e-4f) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrossFadeTest,
    ::testing::Values(CrossFadeCase{"same state, no offset: continues", "Walk", -1, Animator::kNoOffset, 0.5f},
                      CrossFadeCase{"same state, layer 0 offset 0: restarts", "Walk", 0, 0.0f, 0.0f},
                      CrossFadeCase{"same state, offset 0.25: jumps", "Walk", -1, 0.25f, 0.25f},
                      CrossFadeCase{"other state: starts at 0", "Idle", -1, Animator::kNoOffset, 0.0f},
                      CrossFadeCase{"other state with offset", "Attack", 0, 0.5f, 0.5f}),
    [](const auto& info) { return Testing::CaseName(info.param.label); });

TEST_F(AnimatorTest, TransitionLastsItsFractionOfTheCurrentStateLength) {
  // Idle lasts 2 s: a transition of 0.25 lasts 0.5 s.
  animator->CrossFade("Walk", 0.25f);
  EXPECT_TRUE(animator->isInTransition());
  runtime().RunFor(0.4f);
  EXPECT_TRUE(animator->isInTransition());
  // 0.4 s of the 0.5 s transition gives a weight of 0.8. The next 0.15 s bring it to 0.55 s, past
  // the end, where the weight stays at 1.
  EXPECT_NEAR(animator->transitionWeight(), 0.8f, 1e-3f);
  runtime().RunFor(0.15f);
  EXPECT_FALSE(animator->isInTransition());
  EXPECT_FLOAT_EQ(animator->transitionWeight(), 1.0f);
  EXPECT_EQ(animator->currentStateName(), "Walk");
}

TEST_F(AnimatorTest, UnknownStateOrLayerChangesNothing) {
  animator->CrossFade("Fly", 0.25f);
  // The state exists here, so the refusal comes from the layer alone.
  animator->CrossFade("Walk", 0.25f, 3);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_TRUE(log().Contains("Animator on \"Hero\" has no state \"Fly\""));
  EXPECT_TRUE(log().Contains("Animator on \"Hero\" has no layer 3"));
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventOncePerPass) {
  animator->CrossFade("Walk", 0.0f);
  runtime().RunFor(3.0f);
  // Three seconds pass the event at 0.5, 1.5 and 2.5 s.
  EXPECT_EQ(events->calls.size(), 3u);
  // A frame longer than a pass still fires every pass it covers.
  events->calls.clear();
  animator->SetSpeed(7.0f);
  Step(1.0f / 3.0f);  // 2.33 passes of 1 s
  // Starting about on a pass boundary, the 2.33 s of clip time reach the event at 0.5 and 1.5 s
  // but stop short of 2.5 s.
  EXPECT_EQ(events->calls.size(), 2u);
}

TEST_F(AnimatorTest, OneShotClipFiresStartAndEndEventsOnce) {
  animator->CrossFade("Attack", 0.0f);
  runtime().RunFor(3.0f);
  // The run is three times the clip's length: the event at time 0 fires although playback starts
  // right on it, and the one at the end isn't repeated while the clip is held there.
  EXPECT_EQ(events->calls, (std::vector<std::string>{"Swing", "Hit"}));
  EXPECT_FLOAT_EQ(Normalized(), 1.0f);
}

TEST_F(AnimatorTest, DisabledAnimatorNeitherAdvancesNorFires) {
  animator->CrossFade("Walk", 0.0f);
  runtime().RunFor(0.25f);
  animator->SetEnabled(false);
  runtime().RunFor(2.0f);
  EXPECT_TRUE(events->calls.empty());
  EXPECT_NEAR(Normalized(), 0.25f, 1e-4f);
  animator->SetEnabled(true);
  runtime().RunFor(0.5f);
  // Playback resumes from 0.25 rather than catching up on the two seconds missed: half a second
  // more reaches 0.75 and passes the event once.
  EXPECT_EQ(events->calls.size(), 1u);
  object->SetActive(false);
  runtime().RunFor(2.0f);
  // An inactive object stops the animator just as disabling it does; two seconds of "Walk" would
  // otherwise have added two events.
  EXPECT_EQ(events->calls.size(), 1u);
}

TEST_F(AnimatorTest, SlowMotionStretchesAClipTenfold) {
  Engine::Time::SetTimeScale(0.1f);
  animator->CrossFade("Attack", 0.0f);
  runtime().RunFor(1.0f);
  // One second at a time scale of 0.1 is 0.1 s of clip time.
  EXPECT_NEAR(Normalized(), 0.1f, 1e-4f);
  EXPECT_EQ(events->calls, std::vector<std::string>{"Swing"});
  runtime().RunFor(8.9f);
  // After 9.9 s the clip stands at 0.99, just before "Hit"; 0.2 s more take it past the end.
  EXPECT_EQ(events->calls.size(), 1u);
  runtime().RunFor(0.2f);
  EXPECT_EQ(events->calls, (std::vector<std::string>{"Swing", "Hit"}));
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndNegativeSpeedHolds) {
  animator->CrossFade("Walk", 0.0f);
  animator->SetSpeed(2.0f);
  runtime().RunFor(0.2f);
  // 0.2 s at double speed is 0.4 of the one-second clip.
  EXPECT_NEAR(Normalized(), 0.4f, 1e-4f);
  animator->SetSpeed(-1.0f);
  // A negative speed is stored as zero, so the clip holds its place instead of running backwards.
  EXPECT_FLOAT_EQ(animator->speed(), 0.0f);
  runtime().RunFor(0.2f);
  EXPECT_NEAR(Normalized(), 0.4f, 1e-4f);
}

TEST_F(AnimatorTest, EventThatChangesTheStateStopsTheOldClipsEvents) {
  events->react = [&](const std::string& method) {
    // "Swing" fires at the clip's first moment and leaves "Attack" at once, so "Hit" must not
    // arrive although the run lasts longer than the clip.
    if (method == "Swing") animator->CrossFade("Idle", 0.0f);
  };
  animator->CrossFade("Attack", 0.0f);
  runtime().RunFor(2.0f);
  EXPECT_EQ(events->calls, std::vector<std::string>{"Swing"});
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, EventThatDestroysTheObjectEndsSafely) {
  // The log and the animator go with the object while the event is still being delivered, so the
  // test reads nothing but the message log afterwards.
  events->react = [&](const std::string&) { Engine::DestroyImmediate(object); };
  animator->CrossFade("Attack", 0.0f);
  Step();
  EXPECT_TRUE(log().Messages(Engine::LogType::Error).empty());
}

TEST_F(AnimatorTest, EventCallsTheMethodOnEveryComponentThatDeclaresIt) {
  auto* second = object->AddComponent<EventLog>();
  events->SetEnabled(false);  // a switched-off component still answers
  animator->CrossFade("Walk", 0.0f);
  runtime().RunFor(0.5f);
  EXPECT_EQ(events->calls, std::vector<std::string>{"Step"});
  EXPECT_EQ(second->calls, std::vector<std::string>{"Step"});
  EXPECT_FALSE(log().Contains("has no receiver"));
}

TEST_F(AnimatorTest, EventWithoutReceiverIsReported) {
  AnimatorController other("Door");
  // EventLog declares no method of this name, and the half-second run passes the event at 0.25 s.
  other.AddState(AnimationClip("Open", 0.5f, false, {{0.25f, "Unknown"}}));
  animator->SetRuntimeAnimatorController(&other);
  runtime().RunFor(0.5f);
  EXPECT_TRUE(log().Contains("Animation event \"Unknown\" of clip \"Open\" on \"Hero\" has no receiver"));
}

TEST_F(AnimatorTest, ControllerRefusesDuplicateStatesAndBadLengths) {
  // The refused clip has another length, so the length found shows which of the two was kept.
  controller.AddState(AnimationClip("Walk", 3.0f));
  EXPECT_FLOAT_EQ(controller.FindClip("Walk")->length(), 1.0f);
  EXPECT_TRUE(log().Contains("Animator controller \"Hero\" already has a state \"Walk\""));
  const AnimationClip bad("Bad", -1.0f);
  EXPECT_FLOAT_EQ(bad.length(), 0.0f);
}

}  // namespace
