/*
 * Tests the boss's two attacks, the charge and the slap with its shock wave, and its reaction to
 * being hit. SpawnHulk puts the boss at the origin and a hero in front of it, and the tests then
 * call Attack or the attack zone directly instead of walking the hero in. Timed checks take their
 * moments from the length of the slap's animation clip. The wave is also tried by itself, on an
 * object put together in the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/blocks/breakable_box.h"
#include "game/characters/hero_sequence_fixture.h"
#include "game/enemies/hulk.h"
#include "game/enemies/kinds_scene.h"

namespace {

using Characters::Hulk;
using Engine::Vector3;

// Hulk at the origin facing -x on the floor, a hero standing at x -3 on that floor.
class HulkTest : public Testing::EnemyKindsTest {
 protected:
  Hulk* SpawnHulk(std::vector<float> points) {
    Hulk* boss = SpawnKind<Hulk>("Hulk", {0, 0, 0});
    boss->GetComponent<Characters::EnemyProperties::MovableProperty>()->movingPoints = std::move(points);
    hero = PlaceHero({-3, 0, 0});
    Step();
    return boss;
  }
  // Writes the landing state straight into the hero through the test access: the same landing
  // collider as the boss, and standing above it. No jump or fall is needed, but the hero must have
  // been spawned by SpawnHulk first.
  void StandOnFloor(const Hulk& boss) {
    Characters::HeroSequenceTestAccess access(*hero);
    access.landingCollider() = Engine::Ref<Engine::Collider>(boss.GetLandingCollider());
    access.SetPositionType(Korvo::PositionType::Above);
  }

  Characters::Hero* hero = nullptr;
};

TEST_F(HulkTest, AStillHeroOnItsFloorIsChargedAtWhereItStoodAndAnyOtherGetsTheSlap) {
  struct Case {
    std::vector<float> points;
    bool sameFloor;
    const char* attack;
  };
  // A charge needs both patrol points and a hero on the same floor. The second and third case each
  // take away one of the two, and the boss slaps instead.
  const Case cases[] = {{{0, 2}, true, "Run"}, {{0, 2}, false, "Slap"}, {{}, true, "Slap"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attack) + (c.sameFloor ? " on its floor" : " elsewhere"));
    Hulk* boss = SpawnHulk(c.points);
    if (c.sameFloor) StandOnFloor(*boss);
    boss->Attack();
    RunGameTime(0.25f);
    EXPECT_EQ(boss->CurrentAnimationState, c.attack);
    // Comparing as std::string compares the text; two const char* would be compared by address.
    if (std::string(c.attack) == "Run") {
      EXPECT_TRUE(boss->Attacking()) << "lethal during the charge";
      hero->transform().SetPosition({-3, 0, 3});  // the hero steps away: the charge keeps its target
      RunGameTime(1.0f);
      EXPECT_NEAR(boss->transform().position().x, -3.0f, 0.05f);
      EXPECT_FALSE(boss->Attacking());
    }
    Engine::Destroy(&boss->gameObject());
    Engine::Destroy(&hero->gameObject());
    RunGameTime(0.1f);
  }
}

TEST_F(HulkTest, TheSlapWarnsUntilTheClapIsLethalFromTheClapToItsEndAndSendsTheWave) {
  Hulk* boss = SpawnHulk({});
  const float length = boss->GetAnimationClip("Slap")->length();
  boss->Attack();
  const float start = Engine::Time::time();
  // The clap comes at 0.45 of the clip. For a clip of 2 s the checks would fall at 0.85 s, 0.95 s
  // and 2.05 s, just before the clap, just after it and after the end. The later waits count from
  // start, so frame overshoot does not add up.
  RunGameTime(length * 0.45f - 0.05f);
  EXPECT_FALSE(boss->Attacking());
  EXPECT_GT(boss->GetBossProperty()->countDownImage->fillAmount(), 0.7f);
  RunGameTime(start + length * 0.45f + 0.05f - Engine::Time::time());
  EXPECT_TRUE(boss->Attacking());
  EXPECT_TRUE(boss->shockWave->WaveCollider()->enabled()) << "the wave goes out at the clap";
  RunGameTime(start + length + 0.05f - Engine::Time::time());
  EXPECT_FALSE(boss->Attacking());
  EXPECT_EQ(boss->CurrentAnimationState, "Idle");
}

TEST_F(HulkTest, ATouchBeforeTheClapCostsAHitPointAndDuringTheHitReactionAnEntryOnlyEmptiesTheBar) {
  Hulk* boss = SpawnHulk({});
  boss->Attack();
  RunGameTime(0.1f);
  boss->AddDamage();
  EXPECT_EQ(boss->GetBossProperty()->CurrentHp(), 2);
  EXPECT_FALSE(boss->Attacking());
  EXPECT_TRUE(boss->Hitting());
  // The second attack comes while the boss is still reacting to the hit. It must not start a slap,
  // and the countdown bar must read empty.
  boss->Attack();
  RunGameTime(0.2f);
  EXPECT_NE(boss->CurrentAnimationState, "Slap") << "no attack during the hit reaction";
  EXPECT_FLOAT_EQ(boss->GetBossProperty()->countDownImage->fillAmount(), 0.0f);
  RunGameTime(1.0f);
  EXPECT_FALSE(boss->Hitting());
}

TEST_F(HulkTest, TheWaveKillsCharactersInItsReachButNoHulkAndBreaksWhatElseItTouches) {
  Hulk* boss = SpawnHulk({});
  Characters::Enemy* near = SpawnEnemy({0.6f, 0, 3});
  Characters::Enemy* far = SpawnEnemy({3.0f, 0, 3});
  Engine::GameObject* box = Engine::GameObject::Create("Box");
  box->transform().SetPosition({-0.6f, 0.5f, 3});
  box->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
  box->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
  box->AddComponent<Engine::BoxCollider>();
  auto* breakable = box->AddComponent<Blocks::BreakableBox>();
  Engine::GameObject* farBox = Engine::GameObject::Create("FarBox");
  farBox->transform().SetPosition({-3.0f, 0.5f, 3});
  farBox->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
  farBox->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
  farBox->AddComponent<Engine::BoxCollider>();
  auto* farBreakable = farBox->AddComponent<Blocks::BreakableBox>();
  Engine::GameObject* waveObject = Engine::GameObject::Create("Wave");
  // The object stays inactive while it is built, so the wave component first becomes active with
  // its particle system, body and trigger already in place.
  waveObject->SetActive(false);
  waveObject->transform().SetPosition({0, 0.3f, 3});
  Engine::ParticleSystem* particles = waveObject->AddComponent<Engine::ParticleSystem>();
  // The wave lasts as long as its particles, so the 0.6 s run below ends after it, when the
  // collider must be off and its radius back at 0.
  particles->main().startLifetime = 0.5f;
  particles->main().playOnAwake = false;
  waveObject->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
  waveObject->AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
  auto* wave = waveObject->AddComponent<Weapons::ShockWave>();
  waveObject->SetActive(true);
  Hulk* other = SpawnKind<Hulk>("Hulk", {0, 0, 3});
  Step();
  wave->Attack();
  RunGameTime(0.6f);
  EXPECT_TRUE(near->isDead);
  EXPECT_FALSE(far->isDead) << "outside its reach of 0.85";
  EXPECT_FALSE(other->isDead) << "a Hulk is spared";
  EXPECT_TRUE(breakable->IsBroken()) << "the box in its reach";
  EXPECT_FALSE(farBreakable->IsBroken()) << "outside its reach";
  EXPECT_FALSE(wave->WaveCollider()->enabled());
  EXPECT_FLOAT_EQ(wave->WaveCollider()->radius(), 0.0f);
  (void)boss;
}

TEST_F(HulkTest, TheSizeCurveIsSampledInOneHundredAndOneKeys) {
  const Engine::AnimationCurve curve =
      Weapons::ShockWave::ConvertMinMaxCurveToAnimationCurve(Engine::AnimationCurve::Linear(0, 0, 1, 1));
  ASSERT_EQ(curve.length(), 101);
  EXPECT_LT(curve.keys().back().time, 1.0f);
  // On this line from 0 to 1 a value equals the time it was sampled at, so key 50 must come from
  // 50 / 100 = 0.5. The last key's stored time must still lie below 1.
  EXPECT_NEAR(curve.keys()[50].value, 0.5f, 1e-3f);
}

TEST_F(HulkTest, TheZoneStartsTheAttackOnlyWhileTheLevelRuns) {
  Hulk* boss = SpawnHulk({});
  auto* zone = boss->gameObject().GetComponentInChildren<Characters::EnemyAttackZone>();
  // The same boss serves both rounds, so the idle level has to come first: once the slap has
  // begun, nothing here ends it before the check.
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running);
    if (running) StartLevel();
    zone->HulkEnemyAttack(Engine::Ref<Characters::Hero>(hero)).Forget();
    RunGameTime(0.1f);
    EXPECT_EQ(boss->CurrentAnimationState == "Slap", running);
  }
}

}  // namespace
