#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/object_functions.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/kinds_scene.h"
#include "game/enemies/rhino_ranger.h"

namespace {

using Characters::RhinoRanger;
using Engine::Quaternion;
using Engine::Vector3;
using Weapons::ExplosionMissile;

// The gunner at x 4 facing the camera in a box of walls (x -8 to 8, floor 0, ceiling 8), its guns
// aiming left, and a hero out of their way on its right.
class RhinoRangerTest : public Testing::EnemyKindsTest {
 protected:
  RhinoRangerTest() {
    Block({8.5f, 4, 0}, {1, 10, 2});
    leftWall = Block({-8.5f, 4, 0}, {1, 10, 2});
    ceiling = Block({0, 8.5f, 0}, {18, 1, 2});
    hero = PlaceHero({7, 0, 0});
  }
  // The boss with its first `gunCount` guns and missiles and the volleys of `deltas`.
  RhinoRanger* SpawnRanger(std::size_t gunCount, std::vector<float> deltas) {
    RhinoRanger* boss = SpawnKind<RhinoRanger>("RhinoRanger", {4, 0, 0}, 0.0f);
    boss->guns.resize(std::min(gunCount, boss->guns.size()));
    boss->missiles.resize(boss->guns.size());
    boss->shootDeltaRotates = std::move(deltas);
    for (const auto& gun : boss->guns) startRotations.push_back(gun->transform().localRotation());
    Step();
    return boss;
  }
  bool AllBurst(const RhinoRanger& boss) const {
    return std::all_of(boss.missiles.begin(), boss.missiles.end(), [](const auto& m) { return m->IsDestroy(); });
  }
  // Each gun turned `delta` degrees back from its start yaw, its missile in flight from its tip.
  void ExpectVolley(const RhinoRanger& boss, float delta) const {
    for (std::size_t i = 0; i < boss.guns.size(); ++i) {
      SCOPED_TRACE(i);
      const Engine::Transform& gun = boss.guns[i]->transform();
      const Vector3 start = startRotations[i].eulerAngles();
      const Quaternion expected = Quaternion::Euler(start.x, start.y - delta, start.z);
      EXPECT_GT(std::abs(Quaternion::Dot(gun.localRotation(), expected)), 0.9999f);
      const ExplosionMissile& missile = *boss.missiles[i];
      EXPECT_TRUE(missile.IsShooting());
      const Vector3 flown = missile.transform().position() - boss.guns[i]->GetGunTipPosition();
      const Vector3 aim = boss.guns[i]->GetDirection();
      EXPECT_GT(Vector3::Dot(flown.normalized(), Vector3(aim.x, aim.y, 0).normalized()), 0.99f) << "along its barrel";
    }
  }
  float CountDown(const RhinoRanger& boss) const { return boss.GetBossProperty()->countDownImage->fillAmount(); }

  Characters::Hero* hero = nullptr;
  Engine::BoxCollider* leftWall = nullptr;
  Engine::BoxCollider* ceiling = nullptr;
  std::vector<Quaternion> startRotations;
};

// After 2 s and the aim's warning of 1.958 s each volley turns every gun by its offset from the
// gun's start and fires every missile; the next volley comes only 0.2 s after the last burst.
TEST_F(RhinoRangerTest, EachVolleyTurnsEveryGunFromItsStartAndWaitsForEveryBurst) {
  struct Case {
    std::size_t guns;
    std::vector<float> deltas;
  };
  const Case cases[] = {{2, {0}}, {2, {0, 20}}, {1, {10, -10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.guns) + " guns, " + std::to_string(c.deltas.size()) + " volleys");
    startRotations.clear();
    RhinoRanger* boss = SpawnRanger(c.guns, c.deltas);
    const float start = Engine::Time::time();
    RunGameTime(RhinoRanger::FirstAimPause + RhinoRanger::AimWarning - 0.05f);
    EXPECT_EQ(boss->CurrentAnimationState, "Loading");
    EXPECT_GT(CountDown(*boss), 0.9f) << "the warning is nearly full";
    EXPECT_FALSE(boss->missiles[0]->IsShooting());
    RunGameTime(start + RhinoRanger::FirstAimPause + RhinoRanger::AimWarning + 0.05f - Engine::Time::time());
    for (std::size_t volley = 0; volley < c.deltas.size(); ++volley) {
      SCOPED_TRACE(volley);
      ExpectVolley(*boss, c.deltas[volley]);
      for (int i = 0; i < 600 && !AllBurst(*boss); ++i) Step();
      ASSERT_TRUE(AllBurst(*boss));
      RunGameTime(RhinoRanger::AfterBurst - 0.05f);
      EXPECT_FALSE(boss->missiles[0]->IsShooting()) << "0.2 s after the last burst";
      RunGameTime(0.1f);
    }
    EXPECT_FALSE(boss->missiles[0]->IsShooting()) << "no volley beyond the list";
    EXPECT_FLOAT_EQ(CountDown(*boss), 0.0f);
    EXPECT_FALSE(hero->isDead);
    Engine::Destroy(&boss->gameObject());
    RunGameTime(0.1f);
  }
}

TEST_F(RhinoRangerTest, WithoutGunsOnlyAHitStartsTheLoopAndItsVolleysFireNothing) {
  RhinoRanger* boss = SpawnRanger(0, {0});
  RunGameTime(5.0f);
  EXPECT_FLOAT_EQ(CountDown(*boss), 0.0f) << "no loop before the first hit";
  EXPECT_NE(boss->CurrentAnimationState, "Aim");
  boss->AddDamage();
  RunGameTime(RhinoRanger::FirstAimPause + 0.1f);
  EXPECT_EQ(boss->CurrentAnimationState, "Aim");
  EXPECT_GT(CountDown(*boss), 0.0f);
  RunGameTime(4.0f);
  EXPECT_EQ(boss->GetBossProperty()->CurrentHp(), 2);
}

// With the wall and ceiling gone the upper gun's ray meets nothing: that missile is not launched,
// never bursts, and the loop waits for it until a hit starts the loop again.
TEST_F(RhinoRangerTest, AMissileWithoutAWallToFlyToHoldsTheLoopUntilAHit) {
  Engine::Destroy(&leftWall->gameObject());
  Engine::Destroy(&ceiling->gameObject());
  RhinoRanger* boss = SpawnRanger(2, {0, 20});
  const ExplosionMissile& upper = *boss->missiles[0];
  const ExplosionMissile& lower = *boss->missiles[1];
  RunGameTime(RhinoRanger::FirstAimPause + RhinoRanger::AimWarning + 0.05f);
  EXPECT_FALSE(upper.IsShooting()) << "no wall up there";
  EXPECT_TRUE(lower.IsShooting());
  for (int i = 0; i < 300 && !lower.IsDestroy(); ++i) Step();
  ASSERT_TRUE(lower.IsDestroy());
  RunGameTime(8.0f);
  EXPECT_FALSE(lower.IsShooting()) << "the second volley waits for the missile that never flew";
  boss->AddDamage();
  RunGameTime(RhinoRanger::FirstAimPause + RhinoRanger::AimWarning + 0.05f);
  EXPECT_TRUE(lower.IsShooting()) << "the hit starts the loop anew";
}

// The gun that is also the boss's weapon falls once at its death, pushed as the weapon is,
// whether or not the list of guns names it; every gun ends loose in the played level.
TEST_F(RhinoRangerTest, EveryGunIsDroppedOnceAtItsDeath) {
  std::vector<float> speeds;
  for (const bool listed : {false, true}) {
    SCOPED_TRACE(listed);
    RhinoRanger* boss = SpawnRanger(2, {0});
    Weapons::RhinoGun* weapon = dynamic_cast<Weapons::RhinoGun*>(boss->enemyWeapon.get());
    ASSERT_NE(weapon, nullptr);
    ASSERT_EQ(boss->guns[0].get(), weapon);
    if (!listed) boss->guns.erase(boss->guns.begin());
    boss->SetDead();
    Step();
    EXPECT_TRUE(weapon->IsDropped());
    for (const auto& gun : boss->guns) {
      EXPECT_TRUE(gun->IsDropped());
      EXPECT_EQ(gun->transform().parent(), &levelCopy->transform());
    }
    speeds.push_back(weapon->GetRigidBody()->velocity().magnitude());
    Engine::Destroy(&boss->gameObject());
    Engine::Destroy(&weapon->gameObject());
    RunGameTime(0.1f);
  }
  EXPECT_GT(speeds[0], 0.0f);
  EXPECT_NEAR(speeds[1], speeds[0], 0.1f * speeds[0]) << "one push, not two";
}

}  // namespace
