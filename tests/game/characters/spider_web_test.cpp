/*
 * Checks the web rope's drawing: the spring that makes it wave, the end that glides to the grapple
 * point, and the clearing. The fixture freezes the hero's animation and picks spring settings
 * simple enough to work out by hand. Tests shoot from the hand, step single frames of known length
 * and read the line renderer's points; Clear has to come between two shots for the second to count
 * as a new rope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/rendering/line_renderer.h"
#include "game/characters/spider_web.h"
#include "hero_sequence_fixture.h"

namespace {

using Engine::Vector3;

// A fixed frame time, since the expected heights and shares below are computed from it.
constexpr float Dt = 1.0f / 60.0f;

class SpiderWebTest : public Testing::HeroSequenceTest {
 protected:
  SpiderWebTest() {
    PlaceHero(Vector3(0, 0, 0));
    hero().Animator->SetEnabled(false);  // a still rig: the hand stays where the test reads it
    web = hero().spiderWebLeft.get();
    line = web->GetComponent<Engine::LineRenderer>();
    // Two segments, one half wave, a flat curve: the middle point sits `spring value` above the rope.
    web->quality = 2;
    web->waveCount = 1;
    web->waveHeight = 1;
    web->affectCurve = Engine::AnimationCurve::Constant(0, 1, 1);
    web->velocity = 5;
    web->damper = 10;
    // Without a pull back to rest the spring's speed changes by damping alone, so each frame
    // multiplies it by 1 - 10 * Dt.
    web->strength = 0;
  }
  Vector3 Hand() { return hero().GetHand(Korvo::PositionType::Left)->position(); }
  // Height of the middle point above the straight rope.
  float Wave() { return line->GetPosition(1).y - (line->GetPosition(0).y + line->GetPosition(2).y) / 2; }

  Weapons::SpiderWeb* web = nullptr;
  Engine::LineRenderer* line = nullptr;
};

TEST_F(SpiderWebTest, TheFirstFrameAfterAClearKicksTheSpringAndSizesTheLine) {
  web->Shoot(Hand() + Vector3(10, 0, 0));
  EXPECT_EQ(line->positionCount(), 0) << "the drawing starts next frame";
  Step(Dt);
  // Two segments need three points.
  ASSERT_EQ(line->positionCount(), 3);
  // The kick sets the speed to 5, and damping takes it to 5 * (1 - 1/6) = 4.167 before it moves
  // the spring, so the first height is 4.167 / 60 = 0.069.
  const float velocity1 = 5 * (1 - 10 * Dt);
  EXPECT_NEAR(Wave(), Dt * velocity1, 1e-5f);
  Step(Dt);
  const float velocity2 = velocity1 * (1 - 10 * Dt);
  // The heights add up: 0.069 + 3.472 / 60 = 0.127. A second kick would give more.
  EXPECT_NEAR(Wave(), Dt * velocity1 + Dt * velocity2, 1e-5f) << "no second kick";
  web->Clear();
  EXPECT_EQ(line->positionCount(), 0);
  EXPECT_EQ(web->CurrentGrapplePosition(), Hand());
  web->Shoot(Hand() + Vector3(10, 0, 0));
  Step(Dt);
  EXPECT_NEAR(Wave(), Dt * velocity1, 1e-5f) << "a new rope after a clear is kicked again";
}

TEST_F(SpiderWebTest, TheEndGlidesFiftyTimesTheFrameTimeOfTheWayAndSlowMotionSlowsIt) {
  struct Case {
    float scale;
    float share;
  };
  // At full speed a frame covers 50 / 60 = 0.833 of the way, 8.33 of 10 units; at a time scale of
  // 0.1 it covers a tenth of that share.
  for (const Case& c : {Case{1.0f, 50 * Dt}, Case{0.1f, 5 * Dt}}) {
    Engine::Time::SetTimeScale(c.scale);
    web->Clear();
    const Vector3 start = Hand();
    web->Shoot(start + Vector3(10, 0, 0));
    Step(Dt);
    EXPECT_NEAR(web->CurrentGrapplePosition().x - start.x, 10 * c.share, 1e-3f) << c.scale;
    EXPECT_EQ(line->GetPosition(2), web->CurrentGrapplePosition());
    EXPECT_EQ(line->GetPosition(0), start);
  }
  Engine::Time::SetTimeScale(1.0f);
}

TEST_F(SpiderWebTest, AFrameOfAFiftiethOrMoreReachesTheGrapplePointAtOnce) {
  const Vector3 target = Hand() + Vector3(3, 4, 0);
  web->Shoot(target);
  // 50 * 0.02 = 1, the whole way in one frame.
  Step(0.02f);
  EXPECT_EQ(web->CurrentGrapplePosition(), target);
  // A second shot while out only moves the target; the end glides on from where it is.
  const Vector3 next = target + Vector3(0, 10, 0);
  web->Shoot(next);
  Step(Dt);
  EXPECT_NEAR(web->CurrentGrapplePosition().y, target.y + 10 * 50 * Dt, 1e-3f);
}

TEST_F(SpiderWebTest, VerticalAndZeroLengthRopesStayFinite) {
  // A vertical rope is parallel to the up axis and a zero-length one has no direction; both can
  // turn a normalisation or a rotation into NaN.
  for (const Vector3 offset : {Vector3(0, 5, 0), Vector3(0, -5, 0), Vector3(0, 0, 0)}) {
    web->Clear();
    web->Shoot(Hand() + offset);
    for (int frame = 0; frame < 3; ++frame) Step(Dt);
    for (const Vector3& point : line->positions())
      EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z)) << offset.y;
  }
}

TEST_F(SpiderWebTest, ARopeWithoutItsHeroDrawsNothing) {
  Engine::GameObject* object = Engine::GameObject::Create("Loose");
  auto* loose = object->AddComponent<Engine::LineRenderer>();
  auto* rope = object->AddComponent<Weapons::SpiderWeb>();
  rope->Shoot(Vector3(5, 5, 0));
  // Two frames, because drawing starts on the frame after a shot.
  Step(Dt);
  Step(Dt);
  EXPECT_EQ(loose->positionCount(), 0);
}

}  // namespace

namespace {

TEST_F(SpiderWebTest, ADelayedClearPullsTheRopeInAfterItsGameTime) {
  web->Shoot(Hand() + Vector3(4, 0, 0));
  // The wait runs on its own; the checks at 0.4 s and 0.6 s lie on either side of its end.
  web->Clear(0.5f).Forget();
  runtime().RunFor(0.4f);
  EXPECT_TRUE(web->IsShooting());
  EXPECT_EQ(line->positionCount(), 3);
  runtime().RunFor(0.2f);
  EXPECT_FALSE(web->IsShooting());
  EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace
