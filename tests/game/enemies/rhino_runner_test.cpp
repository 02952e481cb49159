#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "game/enemies/kinds_scene.h"
#include "game/enemies/rhino_ranger.h"
#include "game/enemies/rhino_runner.h"

namespace {

using Characters::RhinoRunner;
using Engine::Vector3;

// The charger at the origin with a patrol between x 4 and -4 (4 units a second), a hero away.
class RhinoRunnerTest : public Testing::EnemyKindsTest {
 protected:
  RhinoRunnerTest() {
    Block({8.5f, 4, 0}, {1, 10, 2});
    Block({-8.5f, 4, 0}, {1, 10, 2});
  }
  RhinoRunner* SpawnRunner(Vector3 heroAt = {-7, 0, 3}) {
    RhinoRunner* boss = SpawnKind<RhinoRunner>("RhinoRunner", {0, 0, 0});
    auto* patrol = boss->GetComponent<Characters::EnemyProperties::MovableProperty>();
    patrol->movingPoints = {4, -4};
    patrol->speed = 4;
    hero = PlaceHero(heroAt);
    Step();
    start = Engine::Time::time();
    return boss;
  }
  // Runs on to `seconds` after the boss's start.
  void RunTo(float seconds) { RunGameTime(start + seconds - Engine::Time::time()); }
  int Played(const std::string& clip) {
    int count = 0;
    for (const std::string& played : Sounds()) count += played == clip;
    return count;
  }
  float CountDown(const RhinoRunner& boss) const { return boss.GetBossProperty()->countDownImage->fillAmount(); }
  bool StunShown(const RhinoRunner& boss) const { return boss.stunEffect->gameObject().activeSelf(); }

  Characters::Hero* hero = nullptr;
  float start = 0.0f;
};

// 0.5 s, then the countdown of `waitToRun` (1 s), the run to the first point (1 s at 4 a
// second), the crash and the stun clip (1.2 s), `waitStun` (3 s), a new countdown and the run
// on to the other point.
TEST_F(RhinoRunnerTest, ItWarnsRunsCrashesStandsStunnedAndRunsOnToTheNextPoint) {
  RhinoRunner* boss = SpawnRunner();
  RunTo(0.4f);
  EXPECT_FLOAT_EQ(CountDown(*boss), 0.0f);
  RunTo(1.4f);
  EXPECT_GT(CountDown(*boss), 0.7f) << "the warning";
  EXPECT_FALSE(boss->Running());
  RunTo(1.6f);
  EXPECT_TRUE(boss->Running());
  EXPECT_TRUE(boss->trailEffect->enabled());
  EXPECT_EQ(boss->CurrentAnimationState, "Walk");
  EXPECT_GT(boss->transform().position().x, 0.1f);
  RunTo(2.6f);
  EXPECT_FALSE(boss->Running()) << "crashed at the point";
  EXPECT_NEAR(boss->transform().position().x, 4.0f, 1e-3f);
  EXPECT_EQ(boss->CurrentAnimationState, "Stun");
  EXPECT_TRUE(StunShown(*boss));
  EXPECT_FLOAT_EQ(CountDown(*boss), 0.0f);
  RunTo(4.0f);
  EXPECT_EQ(boss->CurrentAnimationState, "Idle");
  EXPECT_FALSE(boss->trailEffect->enabled());
  RunTo(6.6f);
  EXPECT_TRUE(StunShown(*boss)) << "stunned for the clip and 3 s";
  EXPECT_NEAR(boss->transform().position().x, 4.0f, 1e-3f);
  RunTo(6.9f);
  EXPECT_FALSE(StunShown(*boss));
  EXPECT_GT(CountDown(*boss), 0.0f) << "the next warning";
  EXPECT_FALSE(boss->Running());
  RunTo(8.0f);
  EXPECT_TRUE(boss->Running());
  EXPECT_LT(boss->transform().position().x, 4.0f) << "on to the other point";
}

TEST_F(RhinoRunnerTest, ARunningBossKillsTheHeroOnItsWay) {
  RhinoRunner* boss = SpawnRunner({2.5f, 0, 0});
  RunTo(2.6f);
  EXPECT_TRUE(hero->isDead);
  EXPECT_EQ(boss->GetBossProperty()->CurrentHp(), 3);
}

// A hit while it stands, here during the stun: the stars go, the hit point is lost, and the next
// warning begins 0.5 s later, the run after it.
TEST_F(RhinoRunnerTest, AHitDuringTheStunEndsItAndTheNextRunFollowsAfterHalfASecondAndTheWarning) {
  RhinoRunner* boss = SpawnRunner();
  RunTo(3.0f);
  ASSERT_TRUE(StunShown(*boss));
  boss->AddDamage();
  const float hit = Engine::Time::time() - start;
  EXPECT_FALSE(StunShown(*boss));
  EXPECT_EQ(boss->GetBossProperty()->CurrentHp(), 2);
  RunTo(hit + 0.4f);
  EXPECT_FLOAT_EQ(CountDown(*boss), 0.0f);
  RunTo(hit + 0.6f);
  EXPECT_GT(CountDown(*boss), 0.0f);
  RunTo(hit + 1.4f);
  EXPECT_FALSE(boss->Running());
  RunTo(hit + 1.6f);
  EXPECT_TRUE(boss->Running()) << "the stun's own wait was cancelled with it";
  EXPECT_FALSE(StunShown(*boss));
}

TEST_F(RhinoRunnerTest, AStandingBossTouchedByTheHeroLosesAHitPointAndThrowsItBack) {
  RhinoRunner* boss = SpawnRunner({-3, 0, 0});
  const Vector3 chest = hero->chest->position();
  hero->Shoot(chest, chest + Vector3(1, 0.3f, 0).normalized());
  for (int i = 0; i < 60 && boss->GetBossProperty()->CurrentHp() == 3; ++i) Step();
  EXPECT_EQ(boss->GetBossProperty()->CurrentHp(), 2);
  EXPECT_FALSE(hero->isDead);
  EXPECT_LT(hero->GetMoveDirection().x, 0.0f) << "thrown back";
}

// The killing hit, standing or stunned, leaves the corpse still and quiet: no countdown, no cry,
// no move, however long the level goes on.
TEST_F(RhinoRunnerTest, NothingRunsAfterItsDeath) {
  for (const float at : {0.2f, 3.0f}) {
    SCOPED_TRACE(at);
    RhinoRunner* boss = SpawnRunner();
    RunTo(at);
    for (int hit = 0; hit < 3; ++hit) boss->AddDamage();
    ASSERT_TRUE(boss->isDead);
    const int cries = Played("HulkRoar");
    const int crashes = Played("HulkClap");
    const Vector3 where = boss->transform().position();
    RunGameTime(6.0f);
    EXPECT_FLOAT_EQ(CountDown(*boss), 0.0f);
    EXPECT_FALSE(boss->Running());
    EXPECT_NEAR(Vector3::Distance(boss->transform().position(), where), 0.0f, 0.05f);
    EXPECT_EQ(Played("HulkRoar"), cries) << "no cry";
    EXPECT_EQ(Played("HulkClap"), crashes) << "no crash";
    EXPECT_FALSE(boss->trailEffect->enabled());
    Engine::Destroy(&boss->gameObject());
    Engine::Destroy(&hero->gameObject());
    RunGameTime(0.1f);
  }
}

TEST_F(RhinoRunnerTest, ABossDestroyedWhileItsTasksWaitIsNotTouchedByThem) {
  for (const float at : {1.0f, 3.0f}) {
    SCOPED_TRACE(at);
    RhinoRunner* boss = SpawnRunner();
    RunTo(at);
    Engine::Destroy(&boss->gameObject());
    RunGameTime(6.0f);
    Engine::Destroy(&hero->gameObject());
    RunGameTime(0.1f);
  }
  SUCCEED() << "no use after free under the sanitizers";
}

TEST_F(RhinoRunnerTest, OnlyTheGunnerHasAnOutline) {
  RhinoRunner* runner = SpawnRunner();
  auto* ranger = SpawnKind<Characters::RhinoRanger>("RhinoRanger", {-4, 0, -3}, 0.0f);
  Step();
  EXPECT_FALSE(runner->outlines[0]->enabled());
  EXPECT_TRUE(ranger->outlines[0]->enabled());
}

}  // namespace
