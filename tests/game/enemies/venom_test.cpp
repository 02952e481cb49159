/*
 * Drives the Venom boss through its attack in a closed room and checks each stage against game
 * time. An attack winds up while a bar fills, then the side tentacles lash at the walls and the
 * main one strikes a hero it can see. Later the tentacles return, a struck hero is let go, and the
 * patrol resumes if nobody was killed. Most tests note a start time and run to offsets from it, so
 * the steps of one wait don't add error to the next. The last fixture plays the same attack
 * through the level manager and reloads the level midway.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/rendering/particle_system.h"
#include "game/characters/hero.h"
#include "game/enemies/kinds_scene.h"
#include "game/enemies/venom.h"
#include "game/managers/vfx_manager.h"

namespace {

using Characters::Venom;
using Engine::Vector3;

// Venom facing -x in a room of walls 8 units to each side under a ceiling at y 6, a hero standing
// 3 units in front of it; the room at the origin is in the camera's view.
class VenomTest : public Testing::EnemyKindsTest {
 protected:
  VenomTest() { ceiling = Room(0); }
  // The walls and the ceiling of a room around x; the floor too away from the origin.
  Engine::BoxCollider* Room(float x) {
    // A block is given by its centre and size, so the inner faces lie at x - 8 and x + 8, and the
    // ceiling's underside at 6.5 - 0.5 = 6.
    Block({x + 8.5f, 3, 0}, {1, 8, 2});
    Block({x - 8.5f, 3, 0}, {1, 8, 2});
    if (x != 0.0f) Block({x, -0.5f, 0}, {18, 1, 4});
    return Block({x, 6.5f, 0}, {18, 1, 2});
  }
  // The patrol points are replaced before the first Step, and the hero is placed relative to `x`,
  // so boss and hero can be moved together into another room.
  Venom* SpawnVenom(std::vector<float> points = {}, float x = 0.0f) {
    Venom* boss = SpawnKind<Venom>("Venom", {x, 0, 0});
    boss->GetComponent<Characters::EnemyProperties::MovableProperty>()->movingPoints = std::move(points);
    hero = PlaceHero({x - 3, 0, 0});
    Step();
    return boss;
  }
  // Steps until `seconds` of game time after `start`.
  void RunUntil(float start, float seconds) { RunGameTime(start + seconds - Engine::Time::time()); }
  float CountDown(const Venom& boss) const { return boss.GetBossProperty()->countDownImage->fillAmount(); }
  // A kinematic body ignores gravity, so the ragdoll's root tells a hanging hero from a falling
  // one.
  bool Pinned() const { return hero->GetRootRagdollRigidbody()->isKinematic(); }
  // Counts the side tentacles alone; the main one is held apart in `mainTentacle` and is checked
  // on its own.
  int SideTentaclesOut(const Venom& boss) const {
    int out = 0;
    for (const auto& tentacle : boss.Tentacles()) out += tentacle->IsShooting() ? 1 : 0;
    return out;
  }
  // The tentacle impact effects placed so far, where they were shown.
  std::vector<Vector3> Impacts() const {
    std::vector<Vector3> places;
    // The search takes in inactive children too, so effects waiting in the pool have to be dropped
    // by `activeSelf`.
    for (const auto* effect : Managers::VfxManager::Instance()->gameObject().GetComponentsInChildren<Engine::ParticleSystem>(true))
      if (effect->gameObject().activeSelf() && effect->gameObject().name().find("TentacleCollision") != std::string::npos)
        places.push_back(effect->transform().position());
    return places;
  }
  Characters::EnemyProperties::MovableProperty& Patrol(const Venom& boss) const {
    return *boss.GetComponent<Characters::EnemyProperties::MovableProperty>();
  }

  Characters::Hero* hero = nullptr;
  Engine::BoxCollider* ceiling = nullptr;
};

TEST_F(VenomTest, TheWindUpLashesTheWallsPinsTheHeroItSeesAndReleasesHimAfterOnePointSevenFiveSeconds) {
  Venom* boss = SpawnVenom({0, 2});
  ASSERT_TRUE(boss->IsVisible());
  ASSERT_EQ(boss->Tentacles().size(), 4u);
  const float start = Engine::Time::time();
  boss->Attack();
  RunUntil(start, 0.2f);
  EXPECT_EQ(boss->CurrentAnimationState, "Prepare Attack");
  RunUntil(start, 1.0f);
  EXPECT_EQ(boss->CurrentAnimationState, "Hold");
  // The bar fills in proportion to time, so one second in it stands at 1 / WindUp.
  EXPECT_NEAR(CountDown(*boss), 1.0f / Venom::WindUp, 0.05f);
  RunUntil(start, Venom::WindUp - 0.05f);
  EXPECT_FALSE(hero->isDead) << "nothing before the bar is full";
  EXPECT_FALSE(boss->mainTentacle->IsShooting());

  // Single steps find the very frame of the strike. That time becomes the zero point for every
  // later check, which keeps the error of the wind-up out of them.
  for (int i = 0; i < 20 && !hero->isDead; ++i) Step();
  ASSERT_TRUE(hero->isDead) << "struck at once";
  const float strike = Engine::Time::time();
  EXPECT_NEAR(strike - start, Venom::WindUp, 0.05f);
  EXPECT_EQ(boss->CurrentAnimationState, "Attack");
  EXPECT_TRUE(Pinned());
  EXPECT_NEAR(CountDown(*boss), 1.0f, 0.02f);
  EXPECT_TRUE(boss->mainTentacle->IsShooting());
  // The pooled effects are reused once played: gather the places of every frame.
  std::vector<Vector3> impacts;
  // Looks before each Step and keeps a place only once, so an effect that stays visible for many
  // frames counts as one impact. `until` is measured from the strike, so the second call carries
  // on from 0.3 to 1.0.
  const auto runGathering = [&](float until) {
    while (Engine::Time::time() < strike + until) {
      for (const Vector3 place : Impacts())
        if (std::find(impacts.begin(), impacts.end(), place) == impacts.end()) impacts.push_back(place);
      Step();
    }
  };
  runGathering(0.3f);
  EXPECT_EQ(SideTentaclesOut(*boss), 4) << "every side tentacle meets a wall and lashes out within 0.25 s";
  // The hero stands at x -3, so an end beyond -3.5 has passed him.
  EXPECT_LT(boss->mainTentacle->CurrentGrapplePosition().x, -3.5f) << "through the hero to the floor behind";
  EXPECT_TRUE(boss->mainTentacle->ShootCompleteTriggered());
  runGathering(1.0f);
  for (const auto& tentacle : boss->Tentacles()) {
    EXPECT_TRUE(tentacle->ShootCompleteTriggered()) << "at the wall";
    EXPECT_NE(std::find(impacts.begin(), impacts.end(), tentacle->CurrentGrapplePosition()), impacts.end())
        << "an impact where it met the wall";
  }
  EXPECT_TRUE(std::any_of(impacts.begin(), impacts.end(), [](Vector3 p) { return std::abs(p.x + 3.0f) < 0.5f; }))
      << "an impact where the line of sight met the hero";
  // Four walls or ceiling hits and one at the hero; the main tentacle's end on the floor adds
  // none.
  EXPECT_EQ(impacts.size(), 5u);

  RunUntil(strike, 1.55f);
  EXPECT_TRUE(boss->mainTentacle->IsShooting()) << "on its way back";
  RunUntil(strike, 1.7f);
  EXPECT_TRUE(Pinned()) << "still hanging while the tentacle comes back";
  RunUntil(strike, 1.8f);
  EXPECT_FALSE(Pinned()) << "the body falls";
  RunUntil(strike, 2.2f);
  EXPECT_EQ(SideTentaclesOut(*boss), 0) << "back and cleared";
  EXPECT_FALSE(boss->mainTentacle->IsShooting());
  EXPECT_EQ(boss->CurrentAnimationState, "Idle");
  RunUntil(strike, 5.0f);
  EXPECT_NEAR(CountDown(*boss), 1.0f, 0.02f) << "the bar stays full after a kill";
  EXPECT_FALSE(Patrol(*boss).IsMoving()) << "the boss stays where it is";
  EXPECT_NEAR(boss->transform().position().x, 0.0f, 1e-4f);
}

// The side tentacles don't depend on a target, so all four must lash in each case while the main
// one stays in. The bar tells the outcomes apart: it empties after LashTime here, but stays full
// after a kill.
TEST_F(VenomTest, AHeroOutOfItsSightOrDeadIsNeverStruckTheSidesStillLashAndThePatrolResumes) {
  struct Case {
    const char* name;
    float x;
    bool cover;
    bool dead;
  };
  const Case cases[] = {
      {"behind a block", 0, true, false}, {"off screen", 100, false, false}, {"already dead", 0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The room at the origin comes from the constructor. The one at x 100 is needed because the
    // side tentacles lash out only when they meet a wall.
    if (c.x != 0.0f) Room(c.x);
    Venom* boss = SpawnVenom({c.x, c.x + 2}, c.x);
    // With the boss at 0 and the hero at -3, the block fills x -1.7 to -1.3 from the floor up to
    // 3, across the line between them.
    Engine::BoxCollider* cover = c.cover ? Block({c.x - 1.5f, 1.5f, 0}, {0.4f, 3, 2}) : nullptr;
    if (c.dead) hero->SetDead();
    Step();
    // The boss behind the block still counts as visible, so that case tests the line of sight and
    // not the camera check.
    ASSERT_EQ(boss->IsVisible(), c.x == 0.0f);
    const float start = Engine::Time::time();
    boss->Attack();
    RunUntil(start, Venom::WindUp + 0.3f);
    EXPECT_EQ(hero->isDead, c.dead);
    EXPECT_FALSE(boss->mainTentacle->IsShooting());
    EXPECT_EQ(SideTentaclesOut(*boss), 4);
    RunUntil(start, Venom::WindUp + Venom::LashTime + 0.15f);
    EXPECT_FLOAT_EQ(CountDown(*boss), 0.0f) << "the bar empties when nobody was struck";
    RunUntil(start, Venom::WindUp + Venom::LashTime + 2.2f);
    EXPECT_TRUE(Patrol(*boss).IsMoving()) << "walking again after the patrol's delay";
    // The cases share one scene, so boss, hero and cover are removed and given time to go before
    // the next spawn.
    Engine::Destroy(&boss->gameObject());
    Engine::Destroy(&hero->gameObject());
    if (cover) Engine::Destroy(&cover->gameObject());
    RunGameTime(0.1f);
  }
}

TEST_F(VenomTest, AHitDuringTheWindUpStopsTheStrikePullsEveryTentacleInAndResumesThePatrol) {
  Venom* boss = SpawnVenom({0, 2});
  const float start = Engine::Time::time();
  boss->Attack();
  RunUntil(start, 1.0f);
  boss->AddDamage();
  EXPECT_EQ(boss->GetBossProperty()->CurrentHp(), 2);
  EXPECT_FLOAT_EQ(CountDown(*boss), 0.0f);
  RunUntil(start, 3.0f);
  EXPECT_FALSE(hero->isDead) << "no strike after the hit";
  EXPECT_FALSE(boss->mainTentacle->IsShooting());
  EXPECT_EQ(SideTentaclesOut(*boss), 0);
  // The patrol's delay counts from the hit at 1.0 s, not from the start of the attack; 0.2 s is
  // slack.
  RunUntil(start, 1.0f + Patrol(*boss).delay + 0.2f);
  EXPECT_TRUE(Patrol(*boss).IsMoving());
}

TEST_F(VenomTest, WithoutAWallInItsDirectionASideTentacleStaysInAndIsDrawnOnlyAtItsPointOnTheWayBack) {
  Venom* boss = SpawnVenom();
  Engine::Destroy(&ceiling->gameObject());
  boss->tentaclesDirections[0] = {0, 1};  // straight up, where no ceiling is left
  // Without a hero there is no strike, and only the side tentacles act.
  Engine::Destroy(&hero->gameObject());
  RunGameTime(0.1f);
  const float start = Engine::Time::time();
  boss->Attack();
  RunUntil(start, Venom::WindUp + 0.3f);
  EXPECT_FALSE(boss->Tentacles()[0]->IsShooting());
  EXPECT_TRUE(boss->Tentacles()[1]->IsShooting());
  // Its return starts at a random moment within 0.25 s and clears 0.25 s later: watch every frame.
  bool drawn = false;
  float farthest = 0.0f;
  // The limit covers the latest possible return: 0.25 s until it starts, 0.25 s until it clears,
  // and 0.1 s to spare.
  while (Engine::Time::time() < start + Venom::WindUp + Venom::LashTime + 0.6f) {
    Step();
    const Weapons::Tentacle& stayedIn = *boss->Tentacles()[0];
    if (!stayedIn.IsShooting()) continue;
    drawn = true;
    farthest = std::max(farthest, (stayedIn.CurrentGrapplePosition() - boss->GetTentaclePosition()).magnitude());
  }
  // Without this check the next one would pass on a tentacle that was never drawn, as `farthest`
  // would still be 0.
  EXPECT_TRUE(drawn) << "drawn out to its own point on the way back";
  EXPECT_LT(farthest, 1e-3f);
  EXPECT_EQ(SideTentaclesOut(*boss), 0);
}

TEST_F(VenomTest, ItsWalkPlaysFootfallsOnScreen) {
  Venom* boss = SpawnVenom({0, -2});
  // The walk begins only after the patrol's delay; the further 1.2 s leave time for footfalls.
  RunGameTime(Patrol(*boss).delay + 1.2f);
  ASSERT_TRUE(Patrol(*boss).IsMoving());
  const std::vector<std::string> sounds = Sounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "VenomStep"), sounds.end());
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Laugh"), sounds.end()) << "the cry at the walk's start";
}

// A retry destroys the level copy while the strike's delayed actions wait: the side tentacles'
// shots, their returns and the pinned hero's release never touch the destroyed boss, tentacles
// or hero, and the fresh copy's hero is left alone.
class VenomRetryTest : public Testing::EnemyKindsTest {
 protected:
  ~VenomRetryTest() override { Managers::LevelManager::UseTemplateForEveryLevel(""); }
};

// The three moments fall at different waits: 0.05 s while side shots may still be due, 1.6 s
// around the returns, and 1.7 s just before the release at 1.75 s.
TEST_F(VenomRetryTest, ARetryInsideTheDelaysOfTheStrikeTouchesNothingDestroyed) {
  Managers::LevelManager& levels = *Managers::LevelManager::Instance();
  Managers::LevelManager::UseTemplateForEveryLevel("Tests/Levels/Venom");
  for (const float retryAfterStrike : {0.05f, 1.6f, 1.7f}) {
    SCOPED_TRACE(retryAfterStrike);
    levels.SetUp(1);
    RunGameTime(0.1f);
    ASSERT_EQ(levels.currentEnemies.size(), 1u);
    auto* boss = dynamic_cast<Venom*>(levels.currentEnemies[0].get());
    ASSERT_NE(boss, nullptr);
    RunGameTime(0.5f);
    boss->Attack();
    for (int i = 0; i < 300 && !levels.currentHero->isDead; ++i) Step();
    ASSERT_TRUE(levels.currentHero->isDead);
    RunGameTime(retryAfterStrike);
    // From here `boss` points to a destroyed object, so only `levels.currentHero` is read, and the
    // next pass fetches the boss again.
    levels.SetUp(1);
    // Outlasts the longest wait left over: after a retry at 0.05 s the old release would come due
    // 1.7 s later.
    RunGameTime(2.5f);
    ASSERT_TRUE(levels.currentHero);
    EXPECT_FALSE(levels.currentHero->isDead);
  }
  EXPECT_FALSE(log().ContainsSubstring("", Engine::LogType::Error));
}

}  // namespace
