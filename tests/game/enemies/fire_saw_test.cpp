/*
 * Spawns the flame-carrying and the saw-wielding enemy from their prefabs and checks their
 * patrols, their weapons and what their deaths switch off. The fixture puts an enemy at the origin
 * facing -x and hands out its weapon as the concrete type. A test then moves a figure or a bare
 * collider into the zone in front of it and runs game time before reading the outcome. Whatever
 * enters a zone is first stepped outside it, so that the move counts as an entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/characters/body_part.h"
#include "game/enemies/fire_enemy.h"
#include "game/enemies/kinds_scene.h"
#include "game/enemies/saw_gurnik_enemy.h"
#include "game/enemies/weapons/back_pack.h"
#include "game/enemies/weapons/fire_gun.h"
#include "game/enemies/weapons/gurnik_saw.h"
#include "game/managers/character_manager.h"

namespace {

using Characters::Enemy;
using Characters::FireEnemy;
using Characters::Gurnik::SawGurnikEnemy;
using Engine::Vector3;

// The two spawners are public because the first test's table takes their addresses as
// &FireAndSawTest::..., which C++ refuses for a protected member named through the base class.
// Both return Enemy*, so one member-pointer type fits them.
class FireAndSawTest : public Testing::EnemyKindsTest {
 public:
  // The kinds whose zones only warn, standing still at the origin facing -x.
  Enemy* StandingCarrier() { return Carrier({}); }
  Enemy* StandingWielder() { return Wielder(); }

 protected:
  // The points are x coordinates: with {0, 3} the carrier walks from the origin to x 3. At speed 1
  // a distance in units is also the time in seconds.
  FireEnemy* Carrier(std::vector<float> points) {
    FireEnemy* carrier = SpawnKind<FireEnemy>("FireEnemy", {0, 0, 0});
    carrier->movingPoints = std::move(points);
    carrier->speed = 1.0f;
    return carrier;
  }
  static Weapons::FireEnemy::FireGun& Gun(const FireEnemy& carrier) {
    return dynamic_cast<Weapons::FireEnemy::FireGun&>(*carrier.enemyWeapon);
  }
  // A saw wielder standing at the origin facing -x; its dead zone spans x from -1 to -0.5.
  SawGurnikEnemy* Wielder() {
    SawGurnikEnemy* wielder = SpawnKind<SawGurnikEnemy>("SawGurnikEnemy", {0, 0, 0});
    wielder->GetMovableProperty()->movingPoints.clear();
    return wielder;
  }
  static Weapons::Gurnik::Saw& SawOf(const SawGurnikEnemy& wielder) {
    return dynamic_cast<Weapons::Gurnik::Saw&>(*wielder.enemyWeapon);
  }
  int Kills() const { return Managers::CharacterManager::Instance()->deadEnemiesCount; }
};

TEST_F(FireAndSawTest, TheFireCarriersAndTheSawWieldersZonesOnlyWarnAndOnlyWhileTheLevelRuns) {
  struct Case {
    const char* name;
    Enemy* (FireAndSawTest::*spawn)();
    bool running;
  };
  const Case cases[] = {
      {"fire carrier, level running", &FireAndSawTest::StandingCarrier, true},
      {"fire carrier, level not started", &FireAndSawTest::StandingCarrier, false},
      {"saw wielder, level running", &FireAndSawTest::StandingWielder, true},
      {"saw wielder, level not started", &FireAndSawTest::StandingWielder, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.running) StartLevel();
    Enemy* enemy = (this->*c.spawn)();
    Characters::Hero* hero = PlaceHero({-6, 0, 0});
    Step();
    // The dead zone begins at x -1, half a unit further on, so a death here would be the attack
    // zone's doing.
    MoveHero(*hero, {-1.5f, 0, 0});  // in the attack zone, clear of the saw
    Step();
    EXPECT_EQ(enemy->attentionFloatingText->gameObject().activeSelf(), c.running);
    EXPECT_EQ(Engine::Time::timeScale() < 1.0f, c.running) << "the warning";
    RunGameTime(3.0f);
    EXPECT_FALSE(hero->isDead) << "the zone itself kills nothing";
    Engine::Destroy(&enemy->gameObject());
    Engine::Destroy(&hero->gameObject());
    RunGameTime(3.0f);
    // The start flag and the slow motion outlive the enemy. Left alone, they would make the next
    // case, "level not started", run in a level that is still going.
    ResetLevel();
  }
}

TEST_F(FireAndSawTest, AtItsDeathTheFlameGoesOutAndItsPropsFall) {
  FireEnemy* carrier = Carrier({0, 3});
  Step();
  Weapons::FireEnemy::FireGun& gun = Gun(*carrier);
  ASSERT_TRUE(gun.effect);
  EXPECT_TRUE(gun.effect->activeSelf()) << "the flame burns from the gun's first frame";
  ASSERT_EQ(carrier->props.size(), 1u);
  EXPECT_NE(dynamic_cast<Weapons::FireEnemy::BackPack*>(carrier->props[0].get()), nullptr);
  // The first leg begins after 2 s, so at 2.5 s and speed 1 the carrier is near x 0.5, still on
  // its way to 3. A patrol that outlived it would show in the 3 s after the death.
  RunGameTime(2.5f);
  const float x = carrier->transform().position().x;
  carrier->SetDead();
  EXPECT_TRUE(gun.IsDropped());
  EXPECT_TRUE(carrier->props[0]->IsDropped());
  EXPECT_FALSE(gun.effect->activeSelf()) << "out although the gun has already fallen";
  RunGameTime(3.0f);
  EXPECT_FLOAT_EQ(carrier->transform().position().x, x) << "the patrol stops at death";
}

// A leg needs a speed above 0 and more than one point. With {0, 3} the carrier stands on 0 and
// picks 3; a lone point 3 does not set it walking, although it is not there yet.
TEST_F(FireAndSawTest, TheFireCarriersPatrolSkipsThePointItStandsOnOrIdles) {
  struct Case {
    const char* name;
    std::vector<float> points;
    float speed;
    bool moves;
  };
  const Case cases[] = {
      {"two points", {0, 3}, 1.0f, true},
      {"one point", {3}, 1.0f, false},
      {"none", {}, 1.0f, false},
      {"no speed", {0, 3}, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    FireEnemy* carrier = Carrier(c.points);
    carrier->speed = c.speed;
    RunGameTime(1.9f);
    EXPECT_FLOAT_EQ(carrier->transform().position().x, 0.0f) << "2 s before the first leg";
    // This ends at 2.9 s, 0.9 s into the first leg: at speed 1 that is about x 0.9, clearly past
    // the 0.5 asked for below.
    RunGameTime(1.0f);
    EXPECT_EQ(carrier->transform().position().x > 0.5f, c.moves);
    EXPECT_EQ(carrier->CurrentAnimationState, c.moves ? "Walk" : "Idle");
    EXPECT_TRUE(Gun(*carrier).effect->activeSelf());
    EXPECT_EQ(log().ContainsSubstring("is not above 0", Engine::LogType::Warning), c.speed <= 0.0f);
    Engine::Destroy(&carrier->gameObject());
    Step();
  }
}

TEST_F(FireAndSawTest, TheSawsDeadZoneKillsAnEnemyWalkingInWithoutALaugh) {
  SawGurnikEnemy* wielder = Wielder();
  Enemy* victim = SpawnEnemy({-5, 0, 0});
  Step();
  const int kills = Kills();
  victim->transform().SetPosition({-0.75f, 0, 0});
  RunGameTime(0.1f);
  EXPECT_TRUE(victim->isDead);
  EXPECT_EQ(Kills(), kills + 1) << "it counts for the win";
  RunGameTime(0.5f);
  // With position 0, rfind tests only the beginning of the name, so npos rules out each of the
  // numbered laughs at once.
  EXPECT_EQ(wielder->CurrentAnimationState.rfind("Laugh", 0), std::string::npos);
  EXPECT_FALSE(wielder->isDead);
}

TEST_F(FireAndSawTest, APatrollingWielderTurningAboutLivesAndItsSawStillKillsAnotherWielder) {
  // Turning to +x swings its dead zone across its own body, from x -0.75 to 0.75.
  SawGurnikEnemy* wielder = SpawnKind<SawGurnikEnemy>("SawGurnikEnemy", {0, 0, 0});
  wielder->GetMovableProperty()->movingPoints = {0, 2};
  // Yaw 90 turns this wielder to +x, so its own dead zone points away from the first one and has
  // no part in the kill.
  SawGurnikEnemy* victim = SpawnKind<SawGurnikEnemy>("SawGurnikEnemy", {6, 0, 0}, 90.0f);
  victim->GetMovableProperty()->movingPoints.clear();
  const float delay = wielder->GetMovableProperty()->delay;
  RunGameTime(delay + 0.5f);
  EXPECT_FALSE(wielder->isFlip) << "it faces +x";
  ASSERT_FALSE(wielder->isDead) << "its own saw spares it";
  EXPECT_EQ(Kills(), 0);
  EXPECT_TRUE(wielder->GetMovableProperty()->IsMoving());
  // The other wielder, facing +x, steps into the saw from the front.
  victim->transform().SetPosition({wielder->transform().position().x + 0.75f, 0, 0});
  RunGameTime(0.1f);
  EXPECT_TRUE(victim->isDead);
  EXPECT_FALSE(wielder->isDead);
  EXPECT_EQ(Kills(), 1);
}

TEST_F(FireAndSawTest, TheHeroWalkingIntoTheSawDiesAndTheWielderStopsAndLaughs) {
  SawGurnikEnemy* wielder = SpawnKind<SawGurnikEnemy>("SawGurnikEnemy", {0, 0, 0});
  wielder->GetMovableProperty()->movingPoints = {0, 0.5f};
  Characters::Hero* hero = PlaceHero({-6, 0, 0});
  RunGameTime(0.1f);
  hero->transform().SetPosition({-0.75f, 0, 0});
  float killedAt = 0.0f;
  for (int i = 0; i < 10 && !hero->isDead; ++i) {
    Step();
    killedAt = Engine::Time::time();
  }
  ASSERT_TRUE(hero->isDead);
  EXPECT_EQ(log().Count("Kill Hero"), 1);
  // The waits are counted from killedAt, not from each other: RunGameTime overshoots to a whole
  // frame, and those errors would add up. The laugh must be absent at 0.13 s and present at 0.2 s.
  RunGameTime(killedAt + 0.13f - Engine::Time::time());
  EXPECT_EQ(wielder->CurrentAnimationState.rfind("Laugh", 0), std::string::npos);
  RunGameTime(killedAt + 0.2f - Engine::Time::time());
  const std::string laugh = wielder->CurrentAnimationState;
  EXPECT_TRUE(laugh == "Laugh 1" || laugh == "Laugh 2" || laugh == "Laugh 3") << laugh;
  EXPECT_FALSE(wielder->attackFloatingText->gameObject().activeSelf()) << "no pop-up";
  // The laugh starts about 0.15 s after the kill and lasts about 1.75 s, so at 1.9 s it still
  // plays and 0.1 s later it is over.
  RunGameTime(killedAt + 0.15f + 1.75f - Engine::Time::time());
  EXPECT_EQ(wielder->CurrentAnimationState, laugh);
  RunGameTime(0.1f);
  EXPECT_EQ(wielder->CurrentAnimationState, "Idle");
  RunGameTime(4.0f);
  EXPECT_FALSE(wielder->GetMovableProperty()->IsMoving()) << "the patrol stays stopped";
}

TEST_F(FireAndSawTest, AfterTheWieldersDeathTheZoneKillsNothingAndTheSawStops) {
  SawGurnikEnemy* wielder = Wielder();
  Step();
  Weapons::Gurnik::Saw& saw = SawOf(*wielder);
  const Engine::Quaternion before = saw.transform().localRotation();
  RunGameTime(0.2f);
  // The dot product of two equal unit quaternions is 1, so a value below 0.9999 shows that the saw
  // has turned.
  EXPECT_LT(Engine::Quaternion::Dot(before, saw.transform().localRotation()), 0.9999f) << "spinning";
  wielder->SetDead();
  ASSERT_EQ(wielder->props.size(), 1u);
  EXPECT_TRUE(wielder->props[0]->IsDropped()) << "its props fall";
  EXPECT_TRUE(saw.IsDropped());
  EXPECT_FALSE(saw.IsSpinning());
  Step();
  // The hero is created after the death, so he makes a fresh entry at the same x -0.75 that kills
  // while the wielder lives.
  Characters::Hero* hero = PlaceHero({-6, 0, 0});
  Step();
  MoveHero(*hero, {-0.75f, 0, 0});
  RunGameTime(0.2f);
  EXPECT_FALSE(hero->isDead);
}

// The stray object has the tag, a body and a collider but no character component, so a search for
// the figure behind the tag finds none.
TEST_F(FireAndSawTest, ATaggedColliderWithoutAFigureEnteringTheSawDoesNothing) {
  SawGurnikEnemy* wielder = Wielder();
  Step();
  for (const char* tag : {"Player", "Enemy"}) {
    SCOPED_TRACE(tag);
    Engine::GameObject* stray = Engine::GameObject::Create("Stray");
    stray->SetTag(tag);
    stray->transform().SetPosition({-5, 0.6f, 0});
    stray->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    stray->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    Step();
    stray->transform().SetPosition({-0.75f, 0.6f, 0});
    RunGameTime(0.2f);
    EXPECT_FALSE(wielder->isDead);
    EXPECT_FALSE(log().ContainsSubstring("Exception", Engine::LogType::Error));
    Engine::Destroy(stray);
  }
}

TEST_F(FireAndSawTest, ADeadHerosLimbTouchingAnEnemyKillsNothing) {
  Enemy* enemy = SpawnEnemy({0, 0, 0});
  Characters::Hero* hero = PlaceHero({-6, 0, 0});
  Step();
  hero->SetDead();
  RunGameTime(0.5f);
  ASSERT_FALSE(hero->BodyParts.empty());
  for (const auto& part : hero->BodyParts) EXPECT_FALSE(part->gameObject().CompareTag("Player")) << part->name();
  Characters::BodyPart& limb = *hero->BodyParts.front();
  // Being kinematic, the limb stays at the enemy's chest instead of falling away before the touch.
  limb.GetComponent<Engine::Rigidbody>()->SetIsKinematic(true);
  limb.transform().SetPosition(enemy->chest->position());
  RunGameTime(0.2f);
  EXPECT_FALSE(enemy->isDead);
  EXPECT_TRUE(hero->gameObject().CompareTag("Player")) << "the main collider keeps its tag";
}

}  // namespace
