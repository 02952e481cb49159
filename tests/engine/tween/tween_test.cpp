/*
 * Advances tweens frame by frame and compares the tweened value with one worked out from the
 * easing formula. FloatTween animates the fixture's own number through a getter and a setter,
 * while other tests move, rotate or scale a real transform. A tween reads its start value at its
 * first advance, in a later frame than the call that creates it, which leaves time to chain
 * settings such as the ease, delay or callbacks. Kill, a destroyed target or an exception can end
 * it early.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "support/engine_fixture.h"
#include "support/case_name.h"

namespace {

using Engine::Ease;
using Engine::Tween;
using Engine::Vector3;
namespace Tweens = Engine::Tweens;

class TweenTest : public Testing::EngineTest {
 protected:
  void SetUp() override { object = Engine::GameObject::Create("target"); }
  Engine::Transform& transform() { return object->transform(); }
  Tween FloatTween(float to, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration);
  }
  Engine::GameObject* object = nullptr;
  float value = 0.0f;
};

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new ease. The result becomes part of a test name, where it keeps cases with the same u apart.
std::string EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
  }
  return "";
}

struct EaseCase {
  Ease ease;
  float u;
  float expected;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, GivesTheEasedProgress) {
  EXPECT_NEAR(Engine::Evaluate(GetParam().ease, GetParam().u), GetParam().expected, 1e-5f);
}

// InOutQuad at 0.25 is 2 * 0.0625 = 0.125, and at 0.75 it mirrors that to 1 - 0.125 = 0.875.
// InBack at 0.5 comes to about -0.088 and OutBack to about 1.088: these two leave the range from 0
// to 1 on the way, but InBack starts at 0 and OutBack ends at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InSine, 0.5f, 1.0f - std::cos(0.785398163f)},
                      EaseCase{Ease::OutSine, 0.5f, std::sin(0.785398163f)}, EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                      EaseCase{Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
                      EaseCase{Ease::OutBack, 0.5f, 1.0f - 0.25f * (2.70158f * 0.5f - 1.70158f)},
                      EaseCase{Ease::InOutBack, 0.5f, 0.5f}, EaseCase{Ease::OutBack, 1.0f, 1.0f},
                      EaseCase{Ease::InBack, 0.0f, 0.0f}),
    [](const auto& info) {
      return EaseName(info.param.ease) + Testing::CaseName("at " + Testing::NumberText(info.param.u));
    });

TEST_F(TweenTest, MovesFromTheValueAtItsFirstAdvanceWithTheDefaultOutQuad) {
  Tweens::Move(transform(), {10, 0, 0}, 1.0f);
  transform().SetPosition({2, 0, 0});  // after the call, before the first advance
  // OutQuad(0.25) is 1 - 0.75 * 0.75 = 0.4375, applied to the span of 8 from the new start 2,
  // which gives 5.5.
  Step(0.25f);
  EXPECT_NEAR(transform().position().x, 2.0f + 8.0f * 0.4375f, 1e-4f);  // OutQuad(0.25)
  Step(0.25f);
  EXPECT_NEAR(transform().position().x, 2.0f + 8.0f * 0.75f, 1e-4f);
}

TEST_F(TweenTest, ZeroDurationTakesItsEndValueAtItsFirstAdvanceInTheNextFrame) {
  bool completed = false;
  Tweens::Rotate(transform(), {0, 90, 0}, 0.0f).OnComplete([&] { completed = true; });
  EXPECT_FALSE(completed);
  EXPECT_NEAR(transform().eulerAngles().y, 0.0f, 1e-4f);
  Step();
  EXPECT_TRUE(completed);
  EXPECT_NEAR(transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TweenTest, KillStopsWithoutCallingOnCompleteAndIsSafeTwice) {
  int completed = 0;
  Tween tween = FloatTween(1.0f, 0.1f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Step();
  tween.Kill();
  tween.Kill();
  Tween().Kill();
  const float frozen = value;
  runtime().RunFor(0.5f);
  EXPECT_EQ(completed, 0);
  EXPECT_FLOAT_EQ(value, frozen);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillWithCompleteAppliesTheEndValueAndCallsOnComplete) {
  int completed = 0;
  Tween tween = FloatTween(4.0f, 1.0f).OnComplete([&] { ++completed; });
  // Nothing has been advanced yet; the end value and the callback both come within this call.
  tween.Kill(true);
  EXPECT_FLOAT_EQ(value, 4.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillFromInsideItsOwnOnCompleteIsSafe) {
  int completed = 0;
  // Declared before it is assigned, so the callback can capture the variable by reference.
  // Completion waits for the first Step, when the variable already holds the running tween.
  Tween tween;
  tween = FloatTween(1.0f, 0.0f).OnComplete([&] {
    ++completed;
    tween.Kill();
  });
  Step();
  Step();
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, CurveEaseGivesFromPlusSpanTimesTheCurve) {
  // With a start of 1 and a span of 2, the middle key gives 5, past the target of 3, and the last
  // key brings the value back to 3.
  const Engine::AnimationCurve curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  value = 1.0f;
  FloatTween(3.0f, 1.0f).SetEase(curve);
  Step(0.25f);
  EXPECT_NEAR(value, 1.0f + 2.0f * curve.Evaluate(0.25f), 1e-5f);
  Step(0.25f);
  EXPECT_NEAR(value, 1.0f + 2.0f * 2.0f, 1e-5f);  // overshoots like the curve
  Step(0.25f);
  EXPECT_NEAR(value, 1.0f + 2.0f * curve.Evaluate(0.75f), 1e-5f);
  Step(0.25f);
  EXPECT_NEAR(value, 3.0f, 1e-5f);
}

TEST_F(TweenTest, RunsWhileTheTargetIsInactiveAndEndsSilentlyWhenItIsDestroyed) {
  bool completed = false;
  int updates = 0;
  Tweens::Scale(transform(), {2, 2, 2}, 0.1f).OnComplete([&] { completed = true; }).OnUpdate([&] { ++updates; });
  object->SetActive(false);
  Step();
  EXPECT_GT(transform().localScale().x, 1.0f);
  Engine::Destroy(object);
  // Taken after Destroy, so even an update in the frame that removes the object would fail the
  // check.
  const int before = updates;
  runtime().RunFor(0.5f);
  EXPECT_FALSE(completed);
  EXPECT_EQ(updates, before);
  EXPECT_EQ(runtime().GetSystem<Engine::TweenSystem>().count(), 0u);
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
  float unscaled = 0.0f;
  Engine::Time::SetTimeScale(0.1f);
  FloatTween(1.0f, 0.1f).SetEase(Ease::Linear);
  Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.1f).SetEase(Ease::Linear).SetUnscaled();
  // Five frames of 0.02 s give the unscaled tween its full 0.1 s; the scaled one gets 0.01 s, a
  // tenth of its length.
  runtime().RunFor(0.1f, 0.02f);
  EXPECT_FLOAT_EQ(unscaled, 1.0f);
  EXPECT_NEAR(value, 0.1f, 1e-4f);
}

TEST_F(TweenTest, DelayAndLoops) {
  int completed = 0;
  FloatTween(1.0f, 0.1f).SetEase(Ease::Linear).SetDelay(0.1f).SetLoops(2).OnComplete([&] { ++completed; });
  runtime().RunFor(0.1f, 0.05f);
  EXPECT_FLOAT_EQ(value, 0.0f);  // still in its delay
  runtime().RunFor(0.1f, 0.05f);
  EXPECT_FLOAT_EQ(value, 1.0f);  // first loop over
  EXPECT_EQ(completed, 0);
  // Completion at 0.3 s is 0.1 of delay plus two loops of 0.1: the delay is not repeated before
  // the second loop, and OnComplete waits for the last one.
  runtime().RunFor(0.1f, 0.05f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, AnExceptionInASetterIsLoggedAndEndsThatTween) {
  Tween tween = Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("no target"); }, 1.0f, 1.0f);
  Step();
  Step();
  EXPECT_TRUE(log().Contains("Exception in tween: no target"));
  EXPECT_FALSE(tween.IsActive());
}

}  // namespace
