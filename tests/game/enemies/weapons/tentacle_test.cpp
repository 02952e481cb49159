/*
 * Checks how a tentacle's end moves, when it reports its arrival and when its line disappears.
 * Shoot sends the end towards a target, EndShoot brings it back and clears it after a delay, and
 * Clear resets it at once. The fixture borrows the main tentacle of a real boss, because the line
 * starts at the boss's tentacle position.
 */
#include <gtest/gtest.h>

#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "engine/rendering/line_renderer.h"
#include "game/enemies/kinds_scene.h"
#include "game/enemies/venom.h"

namespace {

using Engine::Vector3;
using Weapons::Tentacle;

// The main tentacle of a Venom with no hero about, sent 10 units out along -x.
class TentacleTest : public Testing::EnemyKindsTest {
 protected:
  TentacleTest() {
    boss = SpawnKind<Characters::Venom>("Venom", {0, 0, 0});
    Step();
    tentacle = boss->mainTentacle.get();
    target = boss->GetTentaclePosition() + Vector3(-10, 0, 0);
  }
  float Remaining() const { return (target - tentacle->CurrentGrapplePosition()).magnitude(); }

  Characters::Venom* boss = nullptr;
  Tentacle* tentacle = nullptr;
  Vector3 target;
};

// The share covered in one frame is frame time x time scale x 30 x speed. At 1/120 s the rows give
// 0.25, 0.75 and 0.05, leaving 7.5, 2.5 and 9.5 of the 10 units.
TEST_F(TentacleTest, TheEndGlidesThirtyTimesTheFrameTimeAndTheSpeedOfTheWayAndSlowMotionSlowsIt) {
  struct Case {
    float speed;
    float timeScale;
  };
  const Case cases[] = {{1, 1}, {3, 1}, {2, 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    // Each shot must begin at the boss; without the clear the end would still be where the last
    // row left it.
    tentacle->Clear();
    Engine::Time::SetTimeScale(c.timeScale);
    tentacle->Shoot(target, c.speed);
    Step(1.0f / 120.0f);
    const float share = 1.0f / 120.0f * c.timeScale * 30.0f * c.speed;
    EXPECT_NEAR(Remaining(), 10.0f * (1.0f - share), 1e-3f);
    // The time scale is global, so it goes back to 1 before the next row and the final shot.
    Engine::Time::SetTimeScale(1.0f);
  }
  tentacle->Clear();
  tentacle->Shoot(target, 2);
  Step(1.0f / 60.0f);
  EXPECT_NEAR(Remaining(), 0.0f, 1e-5f) << "speed 2 at 60 frames a second reaches the end in one frame";
}

TEST_F(TentacleTest, TheArrivalIsReportedOncePerClearAndTheWayBackClearsAQuarterSecondLater) {
  int arrivals = 0;
  tentacle->onShootComplete = [&arrivals] { ++arrivals; };
  tentacle->Shoot(target, 2);
  Step();
  Step();
  EXPECT_EQ(arrivals, 1);
  // The new target makes the end travel and arrive again, so the unchanged count shows that only a
  // clear allows another report.
  tentacle->Shoot(target + Vector3(0, 1, 0), 2);
  Step();
  Step();
  EXPECT_EQ(arrivals, 1) << "a second shot without a clear";
  tentacle->EndShoot();
  Step();
  // The second target lay about 10.05 units away, so one frame covering half the way leaves about
  // 5.02, within the tolerance.
  EXPECT_NEAR((tentacle->CurrentGrapplePosition() - boss->GetTentaclePosition()).magnitude(), 5.0f, 0.1f)
      << "half the way back in a frame at speed 1";
  RunGameTime(Tentacle::ReturnClearDelay - 0.05f);
  EXPECT_TRUE(tentacle->IsShooting());
  // The end is already back at the boss while the tentacle still counts as shooting; the clear
  // follows the delay, not the arrival.
  EXPECT_NEAR((tentacle->CurrentGrapplePosition() - boss->GetTentaclePosition()).magnitude(), 0.0f, 0.01f);
  EXPECT_EQ(arrivals, 1) << "the way back reports nothing";
  RunGameTime(0.1f);
  EXPECT_FALSE(tentacle->IsShooting());
  EXPECT_EQ(tentacle->GetComponent<Engine::LineRenderer>()->positionCount(), 0);
  tentacle->onShootComplete = [&arrivals] { ++arrivals; };
  tentacle->Shoot(target, 2);
  Step();
  Step();
  EXPECT_EQ(arrivals, 2) << "reported again after the clear";
}

TEST_F(TentacleTest, ATentacleWithoutItsBossDrawsNothing) {
  Engine::GameObject* object = Engine::GameObject::Create("Loose");
  object->AddComponent<Engine::LineRenderer>();
  auto* loose = object->AddComponent<Tentacle>();
  loose->Shoot(target, 1);
  Step();
  EXPECT_EQ(object->GetComponent<Engine::LineRenderer>()->positionCount(), 0);
}

}  // namespace
