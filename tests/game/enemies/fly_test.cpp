#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/rendering/renderer.h"
#include "engine/animation/animator.h"
#include "game/enemies/fly_enemy.h"
#include "game/enemies/fly_gurnik_enemy.h"
#include "game/enemies/kinds_scene.h"

namespace {

using Characters::FlyEnemy;
using Engine::Vector3;

class FlyTest : public Testing::EnemyKindsTest {
 protected:
  // A flyer patrolling at height 3 between x 0 and x 2.
  FlyEnemy* Flyer() {
    FlyEnemy* flyer = SpawnKind<FlyEnemy>("FlyEnemy", {0, 3, 0});
    flyer->flyableProperty->movingPositions = {{0, 3, 0}, {2, 3, 0}};
    flyer->flyableProperty->delay = 0.0f;
    return flyer;
  }
  int Count(const std::string& clip) {
    const std::vector<std::string> sounds = Sounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
  }
  static bool Blinking(const FlyEnemy& flyer) {
    return flyer.props[0]->meshRenderer->sharedMaterial() == flyer.dangerMaterial;
  }
};

TEST_F(FlyTest, TheFlyerPatrolsThenDivesOnceAtTheHeroBlinkingAndBlowsUpAtHisTouch) {
  FlyEnemy* flyer = Flyer();
  RunGameTime(3.0f);
  EXPECT_GT(flyer->transform().position().x, 0.5f) << "the air patrol before the level starts";
  Characters::Hero* hero = PlaceHero({-4, 0, 0});
  StartLevel();
  RunGameTime(1.4f);
  EXPECT_EQ(Count("Laugh"), 0) << "the watch starts 1 s after the level, then a 0.5 s pause";
  RunGameTime(0.2f);
  EXPECT_EQ(Count("Laugh"), 1);
  EXPECT_EQ(Count("RocketLaunch"), 1);
  bool blinked = false;
  bool restored = false;
  for (int frame = 0; frame < 12; ++frame) {
    Step();
    (Blinking(*flyer) ? blinked : restored) = true;
  }
  EXPECT_TRUE(blinked && restored) << "the blink alternates every 0.05 s";
  RunGameTime(4.0f);
  EXPECT_TRUE(hero->isDead) << "the dive's blast kills the standing hero";
  EXPECT_TRUE(flyer->isDead) << "and the flyer itself";
  EXPECT_EQ(Count("BombExplosion"), 1);
  EXPECT_FALSE(Blinking(*flyer)) << "its own materials again at death";
  EXPECT_TRUE(flyer->props[0]->IsDropped());
  EXPECT_EQ(Count("Laugh"), 1) << "one dive";
}

TEST_F(FlyTest, ADestroyedFlyersWatchLoopEndsWithIt) {
  StartLevel();
  FlyEnemy* flyer = Flyer();
  PlaceHero({-4, 0, 0});
  RunGameTime(0.5f);
  Engine::Destroy(&flyer->gameObject());
  RunGameTime(3.0f);
  EXPECT_EQ(Count("Laugh"), 0);
  EXPECT_FALSE(log().ContainsSubstring("", Engine::LogType::Error));
}

TEST_F(FlyTest, AFlyerKilledWithoutATouchDiesWithoutItsBlast) {
  FlyEnemy* flyer = Flyer();
  RunGameTime(0.2f);
  flyer->SetDead();
  RunGameTime(0.5f);
  EXPECT_EQ(Count("BombExplosion"), 0);
  EXPECT_TRUE(flyer->props[0]->IsDropped());
}

TEST_F(FlyTest, TheGurnikFlyerHoversOnTheNumberedFlyVariants) {
  auto* flyer = SpawnKind<Characters::Gurnik::FlyGurnikEnemy>("FlyGurnikEnemy", {0, 3, 0});
  flyer->flyableProperty->movingPositions = {{0, 3, 0}, {1, 3, 0}};
  flyer->flyableProperty->delay = 0.0f;
  const Engine::Animator* animator = flyer->GetComponent<Engine::Animator>();
  ASSERT_NE(animator, nullptr);
  const auto hovering = [animator] {
    const std::string& state = animator->currentStateName();
    return state.size() == 5 && state.rfind("Fly ", 0) == 0 && state[4] >= '1' && state[4] <= '4';
  };
  Step();
  EXPECT_TRUE(hovering()) << animator->currentStateName();
  RunGameTime(3.0f);
  EXPECT_TRUE(hovering() || animator->currentStateName() == "Fly") << animator->currentStateName();
  EXPECT_FALSE(log().ContainsSubstring("", Engine::LogType::Error));
}

TEST_F(FlyTest, ADiveWhoseLineMeetsNoWallLeavesTheFlyerHoveringForGood) {
  FlyEnemy* flyer = Flyer();
  PlaceHero({-3, 5, 0});  // above the flyer: the line through him leads to the open sky
  StartLevel();
  RunGameTime(2.0f);
  EXPECT_FALSE(flyer->flyableProperty->IsMoving()) << "the patrol stopped for the dive";
  const Vector3 at = flyer->transform().position();
  RunGameTime(4.0f);
  EXPECT_EQ(flyer->transform().position(), at) << "hovering";
  EXPECT_EQ(Count("Laugh"), 0) << "no dive";
  EXPECT_FALSE(flyer->isDead);
}

}  // namespace
