#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/joint.h"
#include "engine/platform/device.h"
#include "game/blocks/breakable_box.h"
#include "game/blocks/laser.h"
#include "game/enemies/bomb_enemy.h"
#include "game/enemies/bomb_gurnik_enemy.h"
#include "game/enemies/hulk.h"
#include "game/enemies/hulk_enemy.h"
#include "game/enemies/kinds_scene.h"
#include "game/enemies/weapons/bomb.h"
#include "game/managers/character_manager.h"

namespace {

using Characters::BombEnemy;
using Engine::Vector3;

class BombTest : public Testing::EnemyKindsTest {
 protected:
  BombEnemy* Thrower(Vector3 position = {4, 0, 0}) { return SpawnKind<BombEnemy>("BombEnemy", position); }
  static Weapons::Bomb& BombOf(const BombEnemy& thrower) { return dynamic_cast<Weapons::Bomb&>(*thrower.enemyWeapon); }
  int Count(const std::string& clip) {
    const std::vector<std::string> sounds = Sounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
  }
  int Kills() const { return Managers::CharacterManager::Instance()->deadEnemiesCount; }
  static std::size_t Joints(const Characters::Character& character) {
    return character.ragDollRig ? character.ragDollRig->GetComponentsInChildren<Engine::Joint>().size() : 0;
  }
};

TEST_F(BombTest, TheThrowerWatchesThrowsAtAStandingHeroWhoDiesAndReArms) {
  // Each joint of the blast's limb slot is cut at random: a seeded run cuts at least one.
  Engine::Random::InitState(7);
  BombEnemy* thrower = Thrower();
  Characters::Hero* hero = PlaceHero({-1, 0, 0});
  RunGameTime(0.5f);
  const std::size_t joints = Joints(*hero);
  StartLevel();
  RunGameTime(0.9f);
  EXPECT_FALSE(log().Contains("!!!")) << "the watch starts 1 s after the level";
  RunGameTime(0.2f);
  EXPECT_TRUE(log().Contains("!!!"));
  RunGameTime(0.5f);
  EXPECT_TRUE(log().Contains("Bomb attack"));
  Weapons::Bomb& bomb = BombOf(*thrower);
  EXPECT_FALSE(bomb.IsThrowing());
  RunGameTime(0.4f);
  EXPECT_TRUE(bomb.IsThrowing()) << "released 0.45 s into the throw";
  EXPECT_FALSE(thrower->IsReady());
  EXPECT_EQ(Count("Throw"), 1);
  RunGameTime(0.8f);
  EXPECT_TRUE(hero->isDead) << "a standing hero touched by the bomb dies in its blast";
  EXPECT_LT(Joints(*hero), joints) << "and loses limbs";
  EXPECT_TRUE(bomb.IsExploded() || bomb.transform().parent() == thrower->hand.get());
  EXPECT_EQ(Count("BombExplosion"), 1);
  RunGameTime(1.5f);
  EXPECT_TRUE(thrower->IsReady()) << "re-armed in the hand";
  EXPECT_FALSE(bomb.IsExploded());
  EXPECT_EQ(bomb.transform().parent(), thrower->hand.get());
  EXPECT_NEAR(bomb.transform().localScale().x, 0.3f, 1e-4f);
  RunGameTime(5.0f);
  EXPECT_EQ(Count("Throw"), 1) << "the watch ends with the hero's death";
}

TEST_F(BombTest, TheBlastKillsStandingCharactersWithinOneUnitOnceEach) {
  struct Case {
    const char* name;
    Vector3 enemyAt;
    bool dies;
  };
  const Case cases[] = {{"enemy at 0.5", {0.5f, -1.0f, 0}, true}, {"enemy at 2", {2.0f, -1.0f, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BombEnemy* thrower = Thrower({-6, 0, 0});
    Characters::Enemy* victim = SpawnKind<Characters::Enemy>("Enemy", c.enemyAt + Vector3(0, 1, 0));
    RunGameTime(0.2f);
    const int kills = Kills();
    Weapons::Bomb& bomb = BombOf(*thrower);
    bomb.transform().SetParent(nullptr, true);
    bomb.transform().SetPosition({0, 0.5f, 0});
    RunGameTime(0.05f);
    const std::size_t haptics = Engine::Device::hapticsPlayed().size();
    bomb.Explosion();
    EXPECT_EQ(victim->isDead, c.dies);
    EXPECT_EQ(Kills() - kills, c.dies ? 1 : 0) << "several colliders of one victim: one death";
    EXPECT_EQ(Engine::Device::hapticsPlayed().size() - haptics, c.dies ? 1u : 0u) << "and one vibration";
    EXPECT_FALSE(thrower->isDead);
    Engine::Destroy(&thrower->gameObject());
    Engine::Destroy(&bomb.gameObject());
    Engine::Destroy(&victim->gameObject());
    RunGameTime(0.1f);
  }
}

TEST_F(BombTest, TheBlastSparesTheHulkBossButKillsTheBruteBesideIt) {
  BombEnemy* thrower = Thrower({-6, 0, 0});
  auto* boss = SpawnKind<Characters::Hulk>("Hulk", {0.5f, 0, 0});
  auto* brute = SpawnKind<Characters::HulkEnemy>("HulkEnemy", {-0.5f, 0, 0});
  RunGameTime(0.2f);
  Weapons::Bomb& bomb = BombOf(*thrower);
  bomb.transform().SetParent(nullptr, true);
  bomb.transform().SetPosition({0, 0.5f, 0});
  RunGameTime(0.05f);
  bomb.Explosion();
  EXPECT_FALSE(boss->isDead) << "the Hulk boss";
  EXPECT_TRUE(brute->isDead) << "the brute is not spared";
}

TEST_F(BombTest, AnExplodedBombDroppedAtItsThrowersDeathNeverExplodesAgain) {
  BombEnemy* thrower = Thrower();
  RunGameTime(0.2f);
  Weapons::Bomb& bomb = BombOf(*thrower);
  bomb.Explosion();
  thrower->SetDead();
  EXPECT_TRUE(bomb.IsDropped());
  bomb.Explosion();
  RunGameTime(1.0f);
  EXPECT_EQ(Count("BombExplosion"), 1);
}

TEST_F(BombTest, ARetryDestroysALiveThrowerAndItsLoopsEndWithIt) {
  StartLevel();
  BombEnemy* thrower = Thrower();
  PlaceHero({-1, 0, 0});
  RunGameTime(1.7f);
  Engine::Destroy(&thrower->gameObject());
  RunGameTime(6.0f);
  EXPECT_FALSE(log().ContainsSubstring("", Engine::LogType::Error));
}

TEST_F(BombTest, TheGurnikThrowerReleasesSoonerAndDropsItsWornBombAtDeath) {
  auto* thrower = SpawnKind<Characters::Gurnik::BombGurnikEnemy>("BombGurnikEnemy", {4, 0, 0});
  EXPECT_FLOAT_EQ(thrower->WaitToInvokeAttackComplete(), 0.325f);
  ASSERT_TRUE(thrower->decorateBomb);
  RunGameTime(0.2f);
  thrower->SetDead();
  EXPECT_TRUE(thrower->decorateBomb->IsDropped());
  EXPECT_TRUE(BombOf(*thrower).IsDropped());
}

TEST_F(BombTest, AGurnikThrowerWithoutAWornBombIsMadeAndDiesSafely) {
  const Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>("Prefabs/Characters/BombGurnikEnemy");
  Engine::GameObject* copy = Engine::Instantiate(original);
  auto* thrower = copy->GetComponent<Characters::Gurnik::BombGurnikEnemy>();
  Engine::Destroy(&thrower->decorateBomb->gameObject());
  RunGameTime(0.1f);
  auto* second = Engine::Instantiate(copy)->GetComponent<Characters::Gurnik::BombGurnikEnemy>();
  EXPECT_FALSE(second->decorateBomb);
  RunGameTime(0.1f);
  second->SetDead();
  EXPECT_TRUE(second->isDead);
  EXPECT_FALSE(log().ContainsSubstring("", Engine::LogType::Error));
}

TEST_F(BombTest, ABombThatHitsABreakableBoxBreaksItAndExplodes) {
  BombEnemy* thrower = Thrower({2, 0, 0});
  PlaceHero({-3, 0, 0});
  const Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>("Prefabs/Blocks/BreakableBox");
  auto* box = Engine::Instantiate(original, Vector3(-0.5f, 1.5f, 0), Engine::Quaternion::identity())->GetComponent<Blocks::BreakableBox>();
  box->transform().SetLocalScale({1, 3, 2});
  RunGameTime(0.2f);
  Weapons::Bomb& bomb = BombOf(*thrower);
  bomb.Throw();
  RunGameTime(1.5f);
  EXPECT_TRUE(box->IsBroken());
  EXPECT_EQ(Count("BombExplosion"), 1);
}

TEST_F(BombTest, ALaserSetsOffADroppedBombButNotOneSpentBeforeItWasDropped) {
  struct Case {
    const char* name;
    bool spent;
    int explosions;
  };
  const Case cases[] = {{"armed", false, 1}, {"spent", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BombEnemy* thrower = Thrower({0, 0, 0});
    RunGameTime(0.2f);
    Weapons::Bomb& bomb = BombOf(*thrower);
    const int before = Count("BombExplosion");
    if (c.spent) bomb.Explosion();
    thrower->SetDead();
    ASSERT_TRUE(bomb.IsDropped());
    RunGameTime(1.5f);
    const Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>("Prefabs/Blocks/Laser");
    const Vector3 at = bomb.transform().position();
    auto* laser = Engine::Instantiate(original, Vector3(at.x - 5.0f, at.y, at.z), Engine::Quaternion::identity())
                      ->GetComponent<Blocks::Laser>();
    laser->cycle = 0.0f;
    RunGameTime(0.2f);
    EXPECT_EQ(Count("BombExplosion") - before, c.explosions);
    EXPECT_TRUE(bomb.IsExploded());
    Engine::Destroy(&laser->gameObject());
    Engine::Destroy(&thrower->gameObject());
    Engine::Destroy(&bomb.gameObject());
    RunGameTime(0.1f);
  }
}

TEST_F(BombTest, TheWarningTurnsOnWithinTwoUnitsInTheXYPlane) {
  struct Case {
    float distance;
    bool warns;
  };
  const Case cases[] = {{2.0f, true}, {2.01f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    BombEnemy* thrower = Thrower({6, 0, 0});
    Characters::Hero* hero = PlaceHero({-2, 0, 0});
    StartLevel();
    RunGameTime(0.1f);
    Weapons::Bomb& bomb = BombOf(*thrower);
    bomb.transform().SetParent(nullptr, true);
    bomb.transform().SetPosition(hero->transform().position() + Vector3(0, c.distance, 5));
    bomb.CheckToEnableHeroCollisionWarning();
    EXPECT_EQ(Engine::Time::timeScale() < 1.0f, c.warns) << "z is ignored";
    Engine::Destroy(&thrower->gameObject());
    Engine::Destroy(&bomb.gameObject());
    Engine::Destroy(&hero->gameObject());
    RunGameTime(3.0f);
    ResetLevel();
  }
}

TEST_F(BombTest, TheThrowsImpulseIsItsXYDistanceTimesThreeAndAHalfTiltedByZ) {
  struct Case {
    Vector3 d;
    Vector3 impulse;
  };
  const Case cases[] = {{{3, 4, 0}, {10.5f, 14.0f, 0}}, {{3, 4, 12}, {4.04f, 5.38f, 16.15f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d);
    BombEnemy* thrower = Thrower({6, 0, 0});
    Characters::Hero* hero = PlaceHero({-2, 0, 0});
    RunGameTime(0.1f);
    Weapons::Bomb& bomb = BombOf(*thrower);
    bomb.transform().SetParent(nullptr, true);
    const Vector3 aim = hero->chest->position() + Vector3(0, 0.5f, 0);
    bomb.transform().SetPosition(aim - c.d);
    const float mass = bomb.GetRigidBody()->mass();
    bomb.Throw();
    RunGameTime(0.05f);  // at least one physics step; gravity leaves x and z alone
    const Vector3 v = bomb.GetRigidBody()->velocity();
    EXPECT_NEAR(v.x * mass, c.impulse.x, 0.02f);
    EXPECT_NEAR(v.z * mass, c.impulse.z, 0.02f);
    Engine::Destroy(&thrower->gameObject());
    Engine::Destroy(&bomb.gameObject());
    Engine::Destroy(&hero->gameObject());
    RunGameTime(0.1f);
  }
}

}  // namespace
