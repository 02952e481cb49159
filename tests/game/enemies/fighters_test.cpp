/*
 * Checks the timing and outcome of enemies that react when a hero enters their attack zone. A test
 * spawns a fighter with a hero out of reach, moves the hero in, takes the game time of that entry
 * and samples the state just before and just after a moment measured from it. Baton kinds strike
 * and judge the blow partway through the clip, shield kinds raise and throw a moving hero back,
 * and harmless kinds do nothing. The fixture keeps the zone and hero of the latest spawn, so a
 * fighter has to be made before the entry helper is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/arm_gurnik_enemy.h"
#include "game/enemies/baton_enemy.h"
#include "game/enemies/harmless_gurnik_enemy.h"
#include "game/enemies/kinds_scene.h"
#include "game/enemies/shield_enemy.h"
#include "game/enemies/shield_gurnik_enemy.h"
#include "game/managers/character_manager.h"

namespace {

using Characters::BatonEnemy;
using Characters::Enemy;
using Characters::EnemyAttackZone;
using Characters::Hero;
using Characters::ShieldEnemy;
using Engine::Vector3;

// A fighter at the origin facing -x, whose zone spans x from -1.8 to -0.2, and a hero well away.
class FightersTest : public Testing::EnemyKindsTest {
 protected:
  // The sign of the yaw picks the hero's side: a negative yaw faces -x and puts the hero at x -6,
  // otherwise it stands at 6. Each call replaces the stored zone and hero, so loops that destroy
  // theirs must call this again before using them.
  template <class T>
  T* Fighter(const std::string& prefab, float yaw = -90.0f) {
    T* enemy = SpawnKind<T>(prefab, {0, 0, 0}, yaw);
    // Without patrol points a baton bearer stays at the origin, which the fixed distances to its
    // zone depend on. The cast gives null for other kinds, which are left as they are.
    if (auto* baton = dynamic_cast<BatonEnemy*>(enemy)) baton->GetMovableProperty()->movingPoints.clear();
    zone = enemy->gameObject().template GetComponentInChildren<EnemyAttackZone>();
    hero = PlaceHero({yaw < 0 ? -6.0f : 6.0f, 0, 0});
    Step();
    return enemy;
  }
  // Puts the hero at `x` and steps until the zone has noted it; the game time of the entry.
  float EnterZone(float x) {
    hero->transform().SetPosition({x, 0, 0});
    // The limit of ten steps turns a missed entry into a failed expectation instead of an endless
    // loop. The hero must be outside beforehand: if the zone still holds it, the loop ends at once
    // and the returned time is not that of a new entry.
    for (int i = 0; i < 10 && !zone->HeroInAttackZone(); ++i) Step();
    EXPECT_TRUE(zone->HeroInAttackZone());
    return Engine::Time::time();
  }
  // Steps until `seconds` of game time after `since`.
  void RunUntil(float since, float seconds) { RunGameTime(since + seconds - Engine::Time::time()); }
  int ShieldRepels() {
    int count = 0;
    for (const std::string& clip : Sounds()) count += clip == "ShieldRepel";
    return count;
  }

  EnemyAttackZone* zone = nullptr;
  Hero* hero = nullptr;
};

TEST_F(FightersTest, TheBlowIsJudgedAtItsClipFractionAndKillsAHeroStillInTheZoneOnce) {
  struct Case {
    const char* prefab;
    // For the baton this gives 0.15 + 0.28 = 0.43 s, for the arm gurnik 0.15 + 0.176 = 0.326 s.
    float blowAfterEntry;  // the zone's pause of 0.15 s, then the fraction of the 0.8 s "Attack"
  };
  for (const Case& c : {Case{"BatonEnemy", 0.15f + 0.35f * 0.8f}, Case{"ArmGurnikEnemy", 0.15f + 0.22f * 0.8f}}) {
    SCOPED_TRACE(c.prefab);
    log().Clear();
    ResetLevel();
    BatonEnemy* baton = Fighter<BatonEnemy>(c.prefab);
    const float entry = EnterZone(-1.2f);
    EXPECT_TRUE(baton->attentionFloatingText->gameObject().activeSelf());
    // Just past the 0.15 s pause, so the clip has begun but the blow has not yet fallen.
    RunUntil(entry, 0.2f);
    EXPECT_EQ(baton->CurrentAnimationState, "Attack");
    EXPECT_LT(Engine::Time::timeScale(), 1.0f) << "the hero is warned";
    // The hero must live 0.02 s before the blow and be dead 0.02 s after it, at 0.41 s and 0.45 s
    // for the baton.
    RunUntil(entry, c.blowAfterEntry - 0.02f);
    EXPECT_FALSE(hero->isDead);
    RunUntil(entry, c.blowAfterEntry + 0.02f);
    EXPECT_TRUE(hero->isDead);
    EXPECT_EQ(baton->attackFloatingText->type, Korvo::FloatingTextType::Hit);
    // Long after the clip has ended, so a second blow or a late miss would be in the log by now.
    RunUntil(entry, 3.0f);
    EXPECT_EQ(log().Count("Kill Hero"), 1);
    EXPECT_EQ(log().Count("Miss"), 0);
    Engine::Destroy(&baton->gameObject());
    Engine::Destroy(&hero->gameObject());
    RunGameTime(2.0f);
  }
}

TEST_F(FightersTest, AHeroThatLeftTheZoneBeforeTheBlowLivesAndTheBatonMisses) {
  BatonEnemy* baton = Fighter<BatonEnemy>("BatonEnemy");
  const float entry = EnterZone(-1.2f);
  // Between the start of the strike at 0.15 s and the blow at 0.43 s, so the hero leaves a strike
  // that is already running.
  RunUntil(entry, 0.25f);
  hero->transform().SetPosition({-6, 0, 0});
  RunUntil(entry, 0.6f);
  EXPECT_FALSE(hero->isDead);
  EXPECT_EQ(log().Count("Miss"), 1);
  EXPECT_EQ(baton->attackFloatingText->type, Korvo::FloatingTextType::Miss);
  EXPECT_TRUE(baton->attackFloatingText->gameObject().activeSelf());
  // Pause and clip together last 0.95 s; the extra 0.05 s is a margin for the change back to idle.
  RunUntil(entry, 0.15f + 0.8f + 0.05f);
  EXPECT_EQ(baton->CurrentAnimationState, "Idle") << "idle again once the clip has run";
}

TEST_F(FightersTest, ASecondEntryDuringTheStrikeRestartsItsTimings) {
  BatonEnemy* baton = Fighter<BatonEnemy>("BatonEnemy");
  EnterZone(-1.2f);
  RunGameTime(0.2f);
  ASSERT_EQ(baton->CurrentAnimationState, "Attack");
  hero->transform().SetPosition({-6, 0, 0});
  // The zone has to notice the hero leaving, or moving it back would not be a second entry.
  RunGameTime(0.03f);
  const float second = EnterZone(-1.2f);
  // The first blow was due 0.43 s after the first entry, about 0.2 s after the second. A hero
  // alive at 0.40 s after the second entry shows that it never fell; the new one is due at 0.43 s.
  RunUntil(second, 0.15f + 0.28f - 0.03f);
  EXPECT_FALSE(hero->isDead) << "the first strike's blow was stopped with it";
  EXPECT_EQ(baton->CurrentAnimationState, "Attack");
  RunUntil(second, 0.15f + 0.28f + 0.03f);
  EXPECT_TRUE(hero->isDead);
  EXPECT_EQ(log().Count("Kill Hero"), 1);
}

TEST_F(FightersTest, APlayerColliderWithoutAHeroEnteringAShieldZoneStartsNothing) {
  ShieldEnemy* shield = Fighter<ShieldEnemy>("ShieldEnemy");
  Engine::GameObject* stray = Engine::GameObject::Create("Stray");
  stray->SetTag("Player");
  // It starts well to the side and is moved in after a step, so the zone sees an entry and not a
  // body that was there from the beginning.
  stray->transform().SetPosition({-1.2f, 0.6f, 5});
  stray->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
  stray->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
  Step();
  stray->transform().SetPosition({-1.2f, 0.6f, 0});
  RunGameTime(0.5f);
  // The zone goes by the tag and notes the stray, yet the bearer must stay idle and log no
  // exception when there is no hero to act on.
  EXPECT_TRUE(zone->HeroInAttackZone());
  EXPECT_EQ(shield->CurrentAnimationState, "Idle");
  EXPECT_FALSE(shield->attentionFloatingText->gameObject().activeSelf());
  EXPECT_FALSE(log().ContainsSubstring("Exception", Engine::LogType::Error));
}

TEST_F(FightersTest, AfterTheLevelEndsABatonZoneOnlyShowsItsAttention) {
  BatonEnemy* baton = Fighter<BatonEnemy>("BatonEnemy");
  // Set before the entry, because the zone's reaction is what depends on it.
  Managers::GameManager::Instance()->finishLevel = true;
  const float entry = EnterZone(-1.2f);
  EXPECT_TRUE(baton->attentionFloatingText->gameObject().activeSelf());
  RunUntil(entry, 1.0f);
  EXPECT_FALSE(hero->isDead);
  EXPECT_NE(baton->CurrentAnimationState, "Attack");
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f) << "no warning";
}

TEST_F(FightersTest, ABatonStruckDeadDuringItsStrikeNeverJudgesNorPatrolsAgain) {
  BatonEnemy* baton = Fighter<BatonEnemy>("BatonEnemy");
  // Fighter cleared the patrol points. They are put back so that the final check for no movement
  // means something.
  baton->GetMovableProperty()->movingPoints = {0, -1};
  const float entry = EnterZone(-1.2f);
  RunUntil(entry, 0.25f);
  ASSERT_EQ(baton->CurrentAnimationState, "Attack");
  // Dead at 0.25 s, before the blow at 0.43 s; the long run that follows would show a late
  // judgement or a resumed patrol.
  baton->SetDead();
  RunUntil(entry, 5.0f);
  EXPECT_FALSE(hero->isDead);
  EXPECT_EQ(log().Count("Miss"), 0);
  EXPECT_FALSE(baton->GetMovableProperty()->IsMoving());
}

TEST_F(FightersTest, TheShieldRaisesAndThrowsAMovingHeroBackAlongWorldXAfterItsWaitWithoutKilling) {
  struct Case {
    const char* prefab;
    float yaw;
    // Seconds from the entry to the throw; the gurnik's is shorter than the plain bearer's.
    float wait;
    float direction;
  };
  const Case cases[] = {
      {"ShieldEnemy", -90.0f, 0.15f, -1.0f},
      {"ShieldEnemy", 90.0f, 0.15f, 1.0f},
      {"ShieldGurnikEnemy", -90.0f, 0.1f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefab) + " at " + std::to_string(c.yaw));
    // The wall stands behind the hero on the side it is thrown to, giving the flight somewhere to
    // end.
    Block({c.direction * 8.5f, 4, 0}, {1, 10, 2});
    ShieldEnemy* shield = Fighter<ShieldEnemy>(c.prefab, c.yaw);
    // A standing hero is not thrown, so the flag is forced on. This has to follow Fighter, which
    // creates the hero.
    Characters::HeroSequenceTestAccess(*hero).isMoving() = true;
    // Sounds pile up across the cases, so each one counts from here.
    const int repels = ShieldRepels();
    const float entry = EnterZone(c.direction * 1.2f);
    EXPECT_TRUE(shield->attentionFloatingText->gameObject().activeSelf());
    EXPECT_EQ(shield->CurrentAnimationState, "Attack") << "the raise";
    EXPECT_EQ(shield->isFlip, c.direction < 0) << "it turns to the hero";
    RunUntil(entry, c.wait - 0.03f);
    EXPECT_EQ(ShieldRepels(), repels);
    RunUntil(entry, c.wait + 0.03f);
    EXPECT_EQ(ShieldRepels(), repels + 1);
    EXPECT_EQ(Characters::HeroSequenceTestAccess(*hero).moveDirection(), Vector3(c.direction, 0, 0));
    const float thrownFrom = hero->transform().position().x;
    RunUntil(entry, 1.5f);
    // Multiplying by the direction makes a throw to either side positive: from x -1.2 to -3 with
    // direction -1 gives 1.8.
    EXPECT_GT((hero->transform().position().x - thrownFrom) * c.direction, 0.5f) << "on its way to the wall";
    EXPECT_FALSE(hero->isDead);
    RunUntil(entry, 2.5f);
    EXPECT_EQ(shield->CurrentAnimationState, "Idle");
    Engine::Destroy(&shield->gameObject());
    Engine::Destroy(&hero->gameObject());
    RunGameTime(1.0f);
  }
}

TEST_F(FightersTest, AStandingHeroIsNotThrown) {
  Fighter<ShieldEnemy>("ShieldEnemy");
  const float entry = EnterZone(-1.2f);
  // Well past the raise's wait. The tolerance on the position below leaves room for the hero to
  // settle but not for a throw.
  RunUntil(entry, 1.0f);
  EXPECT_EQ(ShieldRepels(), 0);
  EXPECT_NEAR(hero->transform().position().x, -1.2f, 0.2f);
}

TEST_F(FightersTest, TheRepelDirectionComesFromTheStartingYawOnly) {
  struct Case {
    float yaw;
    float x;
  };
  // Of these yaws, 90 alone gives +x. 270 and -90 are the same heading and agree, while 89 gives
  // -x although it faces almost the same way as 90, so nearness to a side does not count.
  for (const Case& c : {Case{90, 1}, Case{270, -1}, Case{-90, -1}, Case{45, -1}, Case{89, -1}}) {
    SCOPED_TRACE(c.yaw);
    ShieldEnemy* shield = SpawnKind<ShieldEnemy>("ShieldEnemy", {0, 0, 20}, c.yaw);
    Step();
    EXPECT_EQ(shield->GetDirectionRepel(), Vector3(c.x, 0, 0));
    // Flipping to the opposite of the present state makes sure that the flag really changes.
    shield->Flip(!shield->isFlip);
    Step();
    EXPECT_EQ(shield->GetDirectionRepel(), Vector3(c.x, 0, 0)) << "a flip does not change it";
    Engine::Destroy(&shield->gameObject());
  }
}

TEST_F(FightersTest, TheGurnikKindsIdleWithVariantsAndTheShieldGurnikPlainly) {
  struct Case {
    const char* prefab;
    bool variants;
  };
  for (const Case& c : {Case{"ArmGurnikEnemy", true}, Case{"HarmlessGurnikEnemy", true}, Case{"SawGurnikEnemy", true},
                        Case{"ShieldGurnikEnemy", false}, Case{"BatonEnemy", false}, Case{"ShieldEnemy", false}}) {
    SCOPED_TRACE(c.prefab);
    Enemy* enemy = SpawnKind<Enemy>(c.prefab, {0, 0, 10});
    Step();
    const std::string state = enemy->CurrentAnimationState;
    if (c.variants) {
      // "Idle " has five characters and one digit follows, as in "Idle 3"; the range checks then
      // accept 1 to 4.
      ASSERT_EQ(state.size(), 6u) << state;
      EXPECT_EQ(state.substr(0, 5), "Idle ");
      EXPECT_GE(state[5], '1');
      EXPECT_LE(state[5], '4');
    } else {
      EXPECT_EQ(state, "Idle");
    }
    const bool gurnikRig = std::string(c.prefab).find("Gurnik") != std::string::npos;
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the first body part's name begins with the rig's prefix, which must hold for the gurnik
    // prefabs and for no other.
    EXPECT_EQ(enemy->BodyPartNames().front().rfind("morvath_3D_rig:", 0) == 0, gurnikRig);
    Engine::Destroy(&enemy->gameObject());
  }
}

TEST_F(FightersTest, AShieldGurniksGearsTumbleUntilTheyScatterAtItsDeath) {
  auto* shield = Fighter<Characters::Gurnik::ShieldGurnikEnemy>("ShieldGurnikEnemy");
  ASSERT_EQ(shield->gears.size(), 2u);
  const Engine::Quaternion before = shield->gears[0]->transform().localRotation();
  RunGameTime(0.2f);
  // The dot product falls below 1 as soon as the gear has turned, whichever way it tumbles.
  EXPECT_LT(Engine::Quaternion::Dot(before, shield->gears[0]->transform().localRotation()), 0.99999f) << "tumbling";
  const int kills = Managers::CharacterManager::Instance()->deadEnemiesCount;
  shield->SetDead();
  EXPECT_EQ(Managers::CharacterManager::Instance()->deadEnemiesCount, kills + 1);
  for (const auto& gear : shield->gears) {
    EXPECT_TRUE(gear->IsDropped());
    EXPECT_FALSE(gear->IsSpinning());
    EXPECT_EQ(gear->transform().parent(), &levelCopy->transform());
    EXPECT_EQ(gear->gameObject().layer(), Engine::LayerMask::NameToLayer("Dead"));
  }
  EXPECT_TRUE(shield->enemyWeapon->IsDropped()) << "the shield falls too";
  shield->gears.clear();
  auto* plain = SpawnKind<Characters::Gurnik::ShieldGurnikEnemy>("ShieldGurnikEnemy", {0, 0, 10});
  // Emptied before the first step, so this bearer goes through its start and its death with no
  // gears to scatter.
  plain->gears.clear();
  Step();
  plain->SetDead();
  EXPECT_TRUE(plain->isDead) << "without gears it dies like a shield bearer";
}

TEST_F(FightersTest, ShieldRaiseGoesOnAfterItsDeathAndLetsTheHeroCarryOn) {
  Block({-8.5f, 4, 0}, {1, 10, 2});
  ShieldEnemy* shield = Fighter<ShieldEnemy>("ShieldEnemy");
  Characters::HeroSequenceTestAccess(*hero).isMoving() = true;
  const float entry = EnterZone(-1.2f);
  // Death comes right after the entry, before the 0.15 s wait is over, so the throw falls due
  // while the bearer is already dead.
  shield->SetDead();
  RunUntil(entry, 0.5f);
  EXPECT_EQ(ShieldRepels(), 0) << "no repel sound for a dead bearer";
  EXPECT_FALSE(hero->isDead);
}

TEST_F(FightersTest, TheHarmlessKindsZonesStartNothing) {
  for (const char* prefab : {"Enemy", "HarmlessGurnikEnemy"}) {
    SCOPED_TRACE(prefab);
    StartLevel();
    Enemy* enemy = Fighter<Enemy>(prefab);
    const float entry = EnterZone(-1.2f);
    RunUntil(entry, 1.0f);
    // The baton and shield kinds show this pop-up on entry, so its absence is the earliest sign
    // that the zone started nothing.
    EXPECT_FALSE(enemy->attentionFloatingText->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(hero->isDead);
    Engine::Destroy(&enemy->gameObject());
    Engine::Destroy(&hero->gameObject());
    Step();
  }
}

}  // namespace
