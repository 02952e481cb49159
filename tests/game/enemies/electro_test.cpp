/*
 * Checks the two ways Electro fights, the shooting cycle with its missile and the ragdoll,
 * teleport and strike that follow a hit, and the missile by itself. SpawnElectro picks the way
 * through ranger and gives the boss its teleport points before the first step. The timed tests
 * work from a start time and compute each wait as a target time minus the current time, so the
 * error of one run does not add to the next. Hit points and the countdown are read from the boss
 * property.
 */
#include <gtest/gtest.h>

#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "game/enemies/electro.h"
#include "game/enemies/kinds_scene.h"
#include "game/managers/character_manager.h"

namespace {

using Characters::Electro;
using Engine::Vector3;
using Weapons::ExplosionMissile;

// Electro at the origin between walls at x -8 and 8, teleport points at x 3 and -3, a hero away.
class ElectroTest : public Testing::EnemyKindsTest {
 protected:
  ElectroTest() {
    Block({8.5f, 2, 0}, {1, 8, 2});
    Block({-8.5f, 2, 0}, {1, 8, 2});
    hero = PlaceHero({-6, 4, 0});
  }
  Electro* SpawnElectro(bool ranger) {
    Electro* boss = SpawnKind<Electro>("Electro", {0, 0, 0}, 0.0f);
    boss->ranger = ranger;
    // The order of the points counts: the teleport after the first hit goes to the first entry, x
    // 3.
    for (const float x : {3.0f, -3.0f}) {
      Engine::GameObject* point = Engine::GameObject::Create("Point");
      point->transform().SetPosition({x, 0, 0});
      boss->movePoints.emplace_back(&point->transform());
    }
    Step();
    return boss;
  }
  float CountDown(const Electro& boss) const { return boss.GetBossProperty()->countDownImage->fillAmount(); }

  Characters::Hero* hero = nullptr;
};

TEST_F(ElectroTest, AfterTwoSecondsItWarnsHalfASecondShootsTurnsAndShootsAgainOnlyAfterTheBurst) {
  Electro* boss = SpawnElectro(true);
  ExplosionMissile* missile = boss->explosionMissile.get();
  const float start = Engine::Time::time();
  // Two seconds of waiting and 0.25 s of the half-second warning give a bar at 0.25 / 0.5 = 0.5.
  // The missile is still ready here, since the shot comes at 2.5 s.
  RunGameTime(2.25f);
  EXPECT_EQ(boss->CurrentAnimationState, "Shoot");
  EXPECT_NEAR(CountDown(*boss), 0.5f, 0.1f) << "the half-second warning";
  EXPECT_TRUE(missile->IsReady());
  const bool firstFlip = boss->isFlip;
  RunGameTime(start + 2.55f - Engine::Time::time());
  EXPECT_TRUE(missile->IsShooting());
  EXPECT_FLOAT_EQ(CountDown(*boss), 0.0f);
  // Turns the facing into a sign, so one comparison serves both directions: a flipped boss shoots
  // towards -x, and a negative x times -1 is positive.
  const float side = firstFlip ? -1.0f : 1.0f;
  RunGameTime(0.3f);
  EXPECT_GT(missile->transform().position().x * side, 0.5f) << "flying towards the side it faces";
  for (int i = 0; i < 300 && !missile->IsDestroy(); ++i) Step();
  ASSERT_TRUE(missile->IsDestroy());
  EXPECT_NEAR(std::abs(missile->transform().position().x), 8.0f, 0.2f) << "burst on the wall";
  // The countdown is already above 0 a tenth of a second after the burst, so the next warning
  // follows the burst directly and does not wait the first two seconds again.
  RunGameTime(0.1f);
  EXPECT_NE(boss->isFlip, firstFlip) << "the next warning faces the other side";
  EXPECT_GT(CountDown(*boss), 0.0f);
}

TEST_F(ElectroTest, AHitThrowsItLimpThenItStandsAtTheNextPointTurnedAndStrikesWithALethalWindow) {
  Electro* boss = SpawnElectro(false);
  const bool flip = boss->isFlip;
  // The strike is timed from the end of the limp, so the moments below are offsets from it: closed
  // at 0.25 s, open at 0.35 s, closed again at 0.55 s.
  const float strike = Engine::Time::time() + Electro::LimpTime;
  boss->GetBossProperty()->AddDamage();
  EXPECT_TRUE(boss->RagDollEnable);
  // The teleport falls between 0.45 s and 0.55 s after the hit. Up to then the limp body stays
  // near the origin, and afterwards it is a kinematic trigger at the point, no longer a ragdoll.
  RunGameTime(0.45f);
  EXPECT_NEAR(boss->transform().position().x, 0.0f, 0.3f);
  RunGameTime(0.1f);
  EXPECT_NEAR(boss->transform().position().x, 3.0f, 1e-3f) << "at the first teleport point";
  EXPECT_NE(boss->isFlip, flip);
  EXPECT_FALSE(boss->RagDollEnable);
  EXPECT_TRUE(boss->Rigidbody->isKinematic());
  EXPECT_TRUE(boss->Collider->isTrigger());
  RunGameTime(strike + 0.25f - Engine::Time::time());
  EXPECT_FALSE(boss->Attacking());
  RunGameTime(strike + 0.35f - Engine::Time::time());
  EXPECT_TRUE(boss->Attacking()) << "live from 0.3 s";
  // The hero is put into the boss while the window is open, and two steps let the contact be
  // noticed. The hit points stay at 2, so a touch that kills the hero does not also cost the boss
  // one.
  hero->transform().SetPosition(boss->chest->position() + Vector3(0, -0.5f, 0));
  Step();
  Step();
  EXPECT_TRUE(hero->isDead) << "the touch during the strike kills";
  EXPECT_EQ(boss->GetBossProperty()->CurrentHp(), 2);
  RunGameTime(strike + 0.55f - Engine::Time::time());
  EXPECT_FALSE(boss->Attacking()) << "closed at 0.5 s";
}

TEST_F(ElectroTest, AHeroTouchOutsideTheStrikeCostsAHitPointWithoutAKnockBack) {
  Electro* boss = SpawnElectro(false);
  const Vector3 chest = hero->chest->position();
  // The direction (6, -4) leads from the hero's place at (-6, 4) to the boss at the origin. It is
  // stored after the shot and compared at the end, because a knock-back would change it.
  hero->Shoot(chest, chest + Vector3(6, -4, 0).normalized());
  const Vector3 direction = hero->GetMoveDirection();
  for (int i = 0; i < 240 && boss->GetBossProperty()->CurrentHp() == 3; ++i) Step();
  EXPECT_EQ(boss->GetBossProperty()->CurrentHp(), 2);
  EXPECT_FALSE(hero->isDead);
  EXPECT_EQ(hero->GetMoveDirection(), direction) << "the hero passes through";
}

TEST_F(ElectroTest, AMissileShotAgainInFlightBurstsOnceAtTheEndOfItsLastFlight) {
  Electro* boss = SpawnElectro(false);
  ExplosionMissile* missile = boss->explosionMissile.get();
  missile->transform().SetPosition({0, 3, 0});
  missile->Shoot({1, 0, 0});
  RunGameTime(0.5f);
  ASSERT_TRUE(missile->IsShooting());
  // The second shot replaces the first flight while it is still under way. Whatever the first one
  // had scheduled for its end must then do nothing, or the missile would burst too early; the
  // final x of -8 shows that it ended on the second flight's wall.
  missile->Shoot({-1, 0, 0});
  RunGameTime(1.2f);
  EXPECT_FALSE(missile->IsDestroy()) << "the first flight's end bursts nothing";
  EXPECT_TRUE(missile->IsShooting());
  for (int i = 0; i < 300 && !missile->IsDestroy(); ++i) Step();
  EXPECT_NEAR(missile->transform().position().x, -8.0f, 0.2f);
  (void)boss;
}

TEST_F(ElectroTest, ABurstKillsTheHeroAndOrdinaryEnemiesNearItButNeverABoss) {
  Electro* boss = SpawnElectro(false);
  Characters::Enemy* enemy = SpawnEnemy({4.5f, 0, 0});
  // The second boss at x 3.5 and the ordinary enemy at x 4.5 are both 0.5 from the burst at x 4,
  // so distance cannot explain why one lives and the other dies.
  Electro* other = SpawnKind<Electro>("Electro", {3.5f, 0, 0}, 0.0f);
  hero->transform().SetPosition({4, 0, 0});
  Step();
  ExplosionMissile* missile = boss->explosionMissile.get();
  // Explosion is called directly without a shot, so the test itself switches the missile on and
  // places it.
  missile->gameObject().SetActive(true);
  missile->transform().SetPosition({4, 0.6f, 0});
  missile->Explosion();
  EXPECT_TRUE(enemy->isDead);
  EXPECT_TRUE(hero->isDead);
  EXPECT_FALSE(other->isDead);
  EXPECT_FALSE(boss->isDead);
}

TEST_F(ElectroTest, ABossDestroyedDuringItsLimpIsNotTouchedByItsHitReaction) {
  Electro* boss = SpawnElectro(true);
  boss->GetBossProperty()->AddDamage();
  // At 0.2 s the boss is still limp, so its hit reaction is waiting when the object goes. The
  // following second carries the clock past the moment at which that reaction would have resumed.
  RunGameTime(0.2f);
  Engine::Destroy(&boss->gameObject());
  RunGameTime(1.0f);
  SUCCEED() << "no use after free under the sanitizers";
}

}  // namespace
