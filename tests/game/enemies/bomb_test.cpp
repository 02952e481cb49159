/*
 * Plays bomb throwers, heroes and other enemies against each other in simulated game time and
 * checks who dies, what is heard or logged, and when the weapon is armed again. Some tests start
 * the level and let the thrower's own watch drive the attack; others take the bomb and call Throw
 * or Explosion on it directly. Sounds, haptics and kills add up over a test, so looped cases
 * compare with a count taken before the action. Such cases also destroy their objects and run the
 * clock before the next one starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/camera_noise.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/platform/device.h"
#include "game/blocks/breakable_box.h"
#include "game/blocks/laser.h"
#include "game/enemies/bomb_enemy.h"
#include "game/enemies/bomb_gurnik_enemy.h"
#include "game/enemies/hulk.h"
#include "game/enemies/hulk_enemy.h"
#include "game/enemies/kinds_scene.h"
#include "game/enemies/weapons/bomb.h"
#include "game/managers/camera_manager.h"
#include "game/managers/character_manager.h"

namespace {

using Characters::BombEnemy;
using Engine::Vector3;

class BombTest : public Testing::EnemyKindsTest {
 protected:
  BombEnemy* Thrower(Vector3 position = {4, 0, 0}) { return SpawnKind<BombEnemy>("BombEnemy", position); }
  // The cast to a reference throws std::bad_cast if the weapon is not a Bomb, so a wrong prefab
  // fails at once instead of giving a null pointer.
  static Weapons::Bomb& BombOf(const BombEnemy& thrower) { return dynamic_cast<Weapons::Bomb&>(*thrower.enemyWeapon); }
  // Counts over the fixture's whole sound list, so a test with several cases has to subtract an
  // earlier count.
  int Count(const std::string& clip) {
    const std::vector<std::string> sounds = Sounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
  }
  int Kills() const { return Managers::CharacterManager::Instance()->deadEnemiesCount; }
  // A lost limb shows up as fewer joints under the ragdoll rig. A character without a rig counts
  // as 0.
  static std::size_t Joints(const Characters::Character& character) {
    return character.ragDollRig ? character.ragDollRig->GetComponentsInChildren<Engine::Joint>().size() : 0;
  }
  // The hero starts a shot at a ceiling 8 units up: he counts as moving from the release on,
  // and stays where he is for the first part of the shot's animation.
  void StartMoving(Characters::Hero& hero) {
    Block(hero.transform().position() + Vector3(0, 8, 0), {4, 1, 4});
    Step();
    const Vector3 chest = hero.chest->position();
    hero.Shoot(chest, chest + Vector3(0, 1, 0));
    // A failed assertion here returns from this helper only; the calling test carries on.
    ASSERT_TRUE(hero.IsMoving());
  }
  // The bomb of `thrower` out of its hand at `position`.
  static Weapons::Bomb& LooseBomb(const BombEnemy& thrower, Vector3 position) {
    Weapons::Bomb& bomb = BombOf(thrower);
    // The bomb is detached first, so that the thrower's animated hand no longer carries it away
    // from the position set next.
    bomb.transform().SetParent(nullptr, true);
    bomb.transform().SetPosition(position);
    return bomb;
  }
  // The amplitude of the main camera's shake.
  static float ShakeGain() {
    return Managers::CameraManager::Instance()->mainCamera->GetComponent<Engine::CameraNoise>()->amplitudeGain();
  }
  // Counts the alerts that open an attack. An attack that is cancelled later has already logged
  // its alert and is included.
  int Attacks() { return log().Count("!!!"); }
};

// Time from the start of the level: no alert at 0.9 s, alert by 1.1 s, attack confirmed by 1.6 s
// with the bomb still in hand, bomb in flight at 2.0 s, hero dead by 2.8 s and bomb armed again by
// 4.3 s. The windows are narrow, so changing a delay in the thrower or the bomb means moving these
// steps as well.
TEST_F(BombTest, TheThrowerWatchesThrowsAtAStandingHeroWhoDiesAndReArms) {
  // Each joint of the blast's limb slot is cut at random: a seeded run cuts at least one.
  Engine::Random::InitState(7);
  BombEnemy* thrower = Thrower();
  Characters::Hero* hero = PlaceHero({-1, 0, 0});
  RunGameTime(0.5f);
  // The baseline is taken while the hero is whole; the blast is later expected to lower it.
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
  // By now the re-arm may already have put the bomb back in the hand, so either state is accepted.
  EXPECT_TRUE(bomb.IsExploded() || bomb.transform().parent() == thrower->hand.get());
  EXPECT_EQ(Count("BombExplosion"), 1);
  RunGameTime(1.5f);
  EXPECT_TRUE(thrower->IsReady()) << "re-armed in the hand";
  EXPECT_FALSE(bomb.IsExploded());
  EXPECT_EQ(bomb.transform().parent(), thrower->hand.get());
  EXPECT_NEAR(bomb.transform().localScale().x, 0.3f, 1e-4f);
  // Five more seconds are longer than the pause between attacks, so a watch that was still running
  // would have thrown again.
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
    // The added unit cancels the -1 in the table, so the victims spawn at height 0, with x at 0.5
    // or 2. The bomb goes to (0, 0.5, 0), which puts the first within one unit and the second
    // outside.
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
    // The thrower stands six units from the blast, so its survival here is a matter of distance.
    EXPECT_FALSE(thrower->isDead);
    Engine::Destroy(&thrower->gameObject());
    // The bomb was detached from the hand, so destroying the thrower does not take it along; it
    // needs its own call or it would stay for the next case.
    Engine::Destroy(&bomb.gameObject());
    Engine::Destroy(&victim->gameObject());
    RunGameTime(0.1f);
  }
}

TEST_F(BombTest, ABombTouchingAStandingHeroKillsHimAndOffAMovingHeroItGoesBackToKillItsThrower) {
  struct Case {
    const char* name;
    bool moving;
  };
  const Case cases[] = {{"standing", false}, {"moving", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Seeding in each case gives both the same random draws for the limb cuts, whatever the
    // earlier case used up.
    Engine::Random::InitState(7);
    BombEnemy* thrower = Thrower({4, 0, 0});
    Characters::Hero* hero = PlaceHero({-2, 0, 0});
    RunGameTime(0.2f);
    const std::size_t joints = Joints(*hero);
    const int explosions = Count("BombExplosion");
    if (c.moving) StartMoving(*hero);
    // The bomb starts just right of the chest, on the side facing the thrower at x = 4. It touches
    // the hero almost at once, and a throw back has to show as a positive x velocity.
    Weapons::Bomb& bomb = LooseBomb(*thrower, hero->chest->position() + Vector3(0.6f, 0, 0));
    bomb.Throw();
    RunGameTime(0.1f);
    EXPECT_EQ(log().Contains("ThrowBack"), c.moving);
    if (c.moving) {
      EXPECT_GT(bomb.GetRigidBody()->velocity().x, 5.0f) << "back towards the thrower";
      // Once it is sent back, the bomb no longer counts as throwing, yet it still explodes on
      // contact with its thrower.
      EXPECT_FALSE(bomb.IsThrowing());
    }
    RunGameTime(0.6f);
    EXPECT_EQ(hero->isDead, !c.moving);
    EXPECT_EQ(Joints(*hero) < joints, !c.moving) << "the standing hero loses limbs";
    EXPECT_EQ(thrower->isDead, c.moving) << "a thrown-back bomb explodes on its thrower";
    // One explosion is expected either way: on the hero if he stands, on the thrower if he moves.
    EXPECT_EQ(Count("BombExplosion") - explosions, 1);
    Engine::Destroy(&thrower->gameObject());
    Engine::Destroy(&bomb.gameObject());
    Engine::Destroy(&hero->gameObject());
    RunGameTime(3.0f);
    ResetLevel();
  }
}

TEST_F(BombTest, EachVictimOfTheBlastDiesOnceWithOneVibrationAndTheShakeAndAMovingHeroIsSpared) {
  struct Case {
    const char* name;
    bool hero;
    bool moving;
  };
  const Case cases[] = {
      {"an enemy with two colliders in reach", false, false},
      {"a standing hero", true, false},
      {"a moving hero", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BombEnemy* thrower = Thrower({-6, 0, 0});
    Characters::Character* victim = nullptr;
    if (c.hero) {
      victim = PlaceHero({0.5f, 0, 0});
    } else {
      victim = SpawnKind<Characters::Enemy>("Enemy", {0.5f, 0, 0});
      // A second collider on the same enemy makes the overlap query return that enemy twice, which
      // is what could lead to a double death.
      auto* second = victim->gameObject().AddComponent<Engine::BoxCollider>();
      second->SetCenter({0, 0.5f, 0});
      second->SetSize({0.3f, 0.3f, 0.3f});
    }
    RunGameTime(0.2f);
    // The cast gives a Hero here because the table sets moving only together with hero; a row that
    // moves an enemy would dereference null.
    if (c.moving) StartMoving(*dynamic_cast<Characters::Hero*>(victim));
    const int kills = Kills();
    Weapons::Bomb& bomb = LooseBomb(*thrower, {0, 0.5f, 0});
    RunGameTime(0.05f);
    int reached = 0;
    // Repeats the blast's query with its own radius, counting only colliders whose object carries
    // the victim itself.
    for (const Engine::Collider* collider : Engine::Physics::OverlapSphere({0, 0.5f, 0}, Weapons::Bomb::BlastRadius))
      if (collider->GetComponent<Characters::Character>() == victim) ++reached;
    // If the prefabs or positions change so that the victim is out of reach or has fewer
    // colliders, the case stops here instead of passing without testing anything.
    ASSERT_EQ(reached, c.hero ? 1 : 2) << "the fixture";
    const std::size_t haptics = Engine::Device::hapticsPlayed().size();
    // The shake must have settled since the previous case, or the comparison after the blast would
    // read an old value.
    ASSERT_EQ(ShakeGain(), 0.0f);
    bomb.Explosion();
    const bool dies = !c.moving;
    EXPECT_EQ(victim->isDead, dies);
    // deadEnemiesCount covers enemies only, so a hero's death leaves it unchanged while still
    // giving the vibration and the shake.
    EXPECT_EQ(Kills() - kills, dies && !c.hero ? 1 : 0) << "one death";
    EXPECT_EQ(Engine::Device::hapticsPlayed().size() - haptics, dies ? 1u : 0u) << "one vibration";
    EXPECT_FLOAT_EQ(ShakeGain(), dies ? Weapons::Bomb::ShakeIntensity : 0.0f) << "the shake of a victim";
    Engine::Destroy(&thrower->gameObject());
    Engine::Destroy(&bomb.gameObject());
    Engine::Destroy(&victim->gameObject());
    RunGameTime(3.0f);
    ResetLevel();
  }
}

// The first alert comes about 1 s after the level starts. The wall goes up at 1.1 s, before the
// second look, so the attack is called off by 1.6 s. The next alert is due about 4 s after the
// first, near 5 s: none yet at 4.9 s, and a second one by 5.2 s.
TEST_F(BombTest, AnAttackWhoseSecondLookFindsAWallIsCancelledAndTheWatchWaitsFourSeconds) {
  Thrower({4, 0, 0});
  PlaceHero({-1, 0, 0});
  StartLevel();
  RunGameTime(1.1f);
  ASSERT_EQ(Attacks(), 1);
  Engine::BoxCollider* wall = Block({1.5f, 1.5f, 0}, {0.5f, 4, 4});
  RunGameTime(0.5f);
  EXPECT_TRUE(log().Contains("Cancel bomb attack"));
  // This does not match the cancel message, which spells bomb with a small b.
  EXPECT_FALSE(log().Contains("Bomb attack"));
  // The view has to be open again, or the next attack would also be held back by the wall.
  Engine::Destroy(&wall->gameObject());
  RunGameTime(3.3f);
  EXPECT_EQ(Attacks(), 1) << "4 s from the cancelled attack's start";
  RunGameTime(0.3f);
  EXPECT_EQ(Attacks(), 2);
  RunGameTime(0.4f);
  EXPECT_TRUE(log().Contains("Bomb attack"));
  // At 5.6 s the second attack is confirmed but its release is still to come, so any throw heard
  // by now would belong to the cancelled one.
  EXPECT_EQ(Count("Throw"), 0) << "the cancelled attack threw nothing";
}

TEST_F(BombTest, AThrowerKilledBeforeItsReleaseThrowsNothingAndDropsItsBomb) {
  BombEnemy* thrower = Thrower({4, 0, 0});
  Characters::Hero* hero = PlaceHero({-1, 0, 0});
  StartLevel();
  // Steps frame by frame and stops as soon as the attack is confirmed, so that the death falls in
  // the short gap before the release. The limit of 180 frames keeps the loop from hanging, and the
  // assertion after it reports a missing attack.
  for (int frame = 0; frame < 180 && !log().Contains("Bomb attack"); ++frame) Step();
  ASSERT_TRUE(log().Contains("Bomb attack"));
  thrower->SetDead();
  // Two seconds go well past the release time, so a throw still pending after the death would show
  // up.
  RunGameTime(2.0f);
  EXPECT_EQ(Count("Throw"), 0);
  EXPECT_TRUE(BombOf(*thrower).IsDropped());
  EXPECT_FALSE(BombOf(*thrower).IsThrowing());
  EXPECT_FALSE(hero->isDead);
  EXPECT_FALSE(log().ContainsSubstring("", Engine::LogType::Error));
}

TEST_F(BombTest, AThrowerNeverAttacksAHeroBehindAWallOrFromOffScreen) {
  struct Case {
    const char* name;
    Vector3 thrower;
    bool wall;
  };
  const Case cases[] = {{"behind a wall", {4, 0, 0}, true}, {"off screen", {9, 0, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BombEnemy* thrower = Thrower(c.thrower);
    Characters::Hero* hero = PlaceHero({-1, 0, 0});
    Engine::BoxCollider* wall = c.wall ? Block({1.5f, 1.5f, 0}, {0.5f, 4, 4}) : nullptr;
    StartLevel();
    // Six seconds cover the 1 s start and a full 4 s pause, enough for more than one attack.
    // Unlike a cancelled attack, these cases must not even raise the alert.
    RunGameTime(6.0f);
    EXPECT_EQ(Attacks(), 0);
    EXPECT_FALSE(BombOf(*thrower).IsThrowing());
    Engine::Destroy(&thrower->gameObject());
    Engine::Destroy(&hero->gameObject());
    if (wall) Engine::Destroy(&wall->gameObject());
    ResetLevel();
    Step();
  }
}

TEST_F(BombTest, ABombDroppedInFlightByItsThrowersDeathLandsOnTheDeadLayerAndNeverExplodes) {
  BombEnemy* thrower = Thrower({4, 0, 0});
  Characters::Hero* hero = PlaceHero({-1, 0, 0});
  RunGameTime(0.2f);
  Weapons::Bomb& bomb = LooseBomb(*thrower, hero->chest->position() + Vector3(2.0f, 0.5f, 0));
  bomb.Throw();
  // One step puts the bomb in flight without letting it reach the hero, who is two units away.
  Step();
  thrower->SetDead();
  // The bomb is no longer a child of the hand, so the thrower's death has to reach it through the
  // weapon reference.
  EXPECT_TRUE(bomb.IsDropped());
  EXPECT_EQ(bomb.gameObject().layer(), Engine::LayerMask::NameToLayer("Dead"));
  RunGameTime(2.0f);
  EXPECT_EQ(Count("BombExplosion"), 0);
  EXPECT_FALSE(hero->isDead);
}

TEST_F(BombTest, AfterTheBlastTheHerosWarningIsClearedEveryFrameUntilTheReArm) {
  BombEnemy* thrower = Thrower({6, 0, 0});
  Characters::Hero* hero = PlaceHero({-2, 0, 0});
  RunGameTime(0.2f);
  // This point is more than one unit from both hero and thrower, so the blast spends the bomb
  // without killing either.
  Weapons::Bomb& bomb = LooseBomb(*thrower, {3, 4, 0});
  bomb.Explosion();
  for (int frame = 0; frame < 3; ++frame) {
    hero->SetCollisionWarning(true);
    // The warning shows as slowed time. Without this check a warning that had no effect would
    // leave the scale at 1 and the next expectation would pass for the wrong reason.
    ASSERT_LT(Engine::Time::timeScale(), 1.0f);
    Step();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f) << "cleared by the spent bomb, frame " << frame;
  }
  // Re-arming ends the bomb's hold on the warning, so the same two steps now leave time slowed.
  bomb.PrepareWeapon(nullptr);
  hero->SetCollisionWarning(true);
  Step();
  EXPECT_LT(Engine::Time::timeScale(), 1.0f) << "a re-armed bomb leaves the warning alone";
}

class BombLevelTest : public BombTest {
 protected:
  // The template is chosen through a static function and so is not tied to one test. The
  // destructor also runs when an assertion ends the test early, which a call at the end of the
  // body would not.
  ~BombLevelTest() override { Managers::LevelManager::UseTemplateForEveryLevel(""); }
};

TEST_F(BombLevelTest, ARetryOfTheBombLevelWithItsThrowerAliveStartsAFreshThrowerThatWatchesAgain) {
  Managers::LevelManager& levels = *Managers::LevelManager::Instance();
  Managers::LevelManager::UseTemplateForEveryLevel("Tests/Levels/Bomb");
  levels.SetUp(1);
  RunGameTime(0.1f);
  ASSERT_TRUE(levels.levelLoaded);
  ASSERT_EQ(levels.currentEnemies.size(), 1u);
  StartLevel();
  // At 1.8 s the attack is confirmed but the bomb not yet released, so the retry interrupts a
  // running attack.
  RunGameTime(1.8f);
  ASSERT_GE(Attacks(), 1) << "the thrower's loops and its attack are running";
  // The Ref is a copy held outside the level's list; it reads false once the enemy is destroyed,
  // and the list itself is refilled by the retry.
  const Engine::Ref<Characters::Enemy> first = levels.currentEnemies[0];
  levels.Retry();
  RunGameTime(0.1f);
  EXPECT_FALSE(first) << "the live thrower went with the level";
  ASSERT_EQ(levels.currentEnemies.size(), 1u);
  // The first thrower's alerts may still be in the log, so the new one has to raise the count
  // above this value.
  const int attacks = Attacks();
  StartLevel();
  RunGameTime(6.0f);
  EXPECT_GT(Attacks(), attacks) << "the new thrower watches";
  EXPECT_FALSE(log().ContainsSubstring("", Engine::LogType::Error));
}

TEST_F(BombTest, TheBlastSparesTheHulkBossButKillsTheBruteBesideIt) {
  BombEnemy* thrower = Thrower({-6, 0, 0});
  // Boss and brute stand half a unit to either side of the blast, so distance can't explain why
  // only one survives.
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
  // The drop comes after the explosion, so this covers a bomb that is both spent and dropped.
  // Neither the drop nor the second call may arm it again; one sound is expected in total.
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
  // Gives any loop that outlived its thrower time to resume and touch the destroyed object, which
  // would be logged as an error.
  RunGameTime(6.0f);
  EXPECT_FALSE(log().ContainsSubstring("", Engine::LogType::Error));
}

TEST_F(BombTest, TheGurnikThrowerReleasesSoonerAndDropsItsWornBombAtDeath) {
  auto* thrower = SpawnKind<Characters::Gurnik::BombGurnikEnemy>("BombGurnikEnemy", {4, 0, 0});
  // The ordinary thrower releases after 0.45 s; this kind overrides the wait with a shorter one.
  EXPECT_FLOAT_EQ(thrower->WaitToInvokeAttackComplete(), 0.325f);
  ASSERT_TRUE(thrower->decorateBomb);
  bool idled = false;
  for (int frame = 0; frame < 300; ++frame) {
    Step();
    const std::string& state = thrower->CurrentAnimationState;
    // The size is tested first, so reading index 5 stays in range: "Idle 3" has six characters,
    // with the digit last.
    const bool numbered = state.size() == 6 && state.starts_with("Idle ") && state[5] >= '1' && state[5] <= '4';
    ASSERT_TRUE(numbered || state == BombEnemy::LookAroundState) << state;
    idled = idled || numbered;
  }
  EXPECT_TRUE(idled) << "idles on the numbered variants between its look-arounds";
  thrower->SetDead();
  // This kind carries two bombs, the worn one and the weapon in hand, and its death has to drop
  // both.
  EXPECT_TRUE(thrower->decorateBomb->IsDropped());
  EXPECT_TRUE(BombOf(*thrower).IsDropped());
}

TEST_F(BombTest, AGurnikThrowerWithoutAWornBombIsMadeAndDiesSafely) {
  const Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>("Prefabs/Characters/BombGurnikEnemy");
  Engine::GameObject* copy = Engine::Instantiate(original);
  auto* thrower = copy->GetComponent<Characters::Gurnik::BombGurnikEnemy>();
  Engine::Destroy(&thrower->decorateBomb->gameObject());
  // The run lets the destruction take effect, so that the copy has lost its worn bomb before it
  // serves as the original for the next one.
  RunGameTime(0.1f);
  auto* second = Engine::Instantiate(copy)->GetComponent<Characters::Gurnik::BombGurnikEnemy>();
  EXPECT_FALSE(second->decorateBomb);
  RunGameTime(0.1f);
  // Death normally drops the worn bomb, so this is the step that has to cope with a missing one.
  second->SetDead();
  EXPECT_TRUE(second->isDead);
  EXPECT_FALSE(log().ContainsSubstring("", Engine::LogType::Error));
}

TEST_F(BombTest, ABombThatHitsABreakableBoxBreaksItAndExplodes) {
  BombEnemy* thrower = Thrower({2, 0, 0});
  PlaceHero({-3, 0, 0});
  const Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>("Prefabs/Blocks/BreakableBox");
  auto* box = Engine::Instantiate(original, Vector3(-0.5f, 1.5f, 0), Engine::Quaternion::identity())->GetComponent<Blocks::BreakableBox>();
  // The box stands between the thrower at x = 2 and the hero at x = -3, and is stretched to three
  // units high so that the bomb's arc can't pass over it.
  box->transform().SetLocalScale({1, 3, 2});
  RunGameTime(0.2f);
  Weapons::Bomb& bomb = BombOf(*thrower);
  bomb.Throw();
  RunGameTime(1.5f);
  EXPECT_TRUE(box->IsBroken());
  EXPECT_EQ(Count("BombExplosion"), 1);
}

// Both cases expect one explosion, but from different causes. The armed bomb is set off by the
// laser; the spent one made its only explosion by the direct call, and the laser must add none.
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
    // The dropped bomb gets time to fall before its position is read, because the laser is placed
    // by that position.
    RunGameTime(1.5f);
    const Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>("Prefabs/Blocks/Laser");
    const Vector3 at = bomb.transform().position();
    // The laser starts five units to the left at the bomb's own height and depth, so that its beam
    // runs into the bomb.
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
    // The offset of 5 in z shows that depth is left out: at a height of 2 the full distance is
    // about 5.4, yet the warning must come on. The limit itself still counts, so 2.0 warns and
    // 2.01 does not.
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

// For d = (3, 4, 0) the XY length is 5, so the strength is 5 * 3.5 = 17.5 and the direction (0.6,
// 0.8, 0) gives (10.5, 14, 0). For (3, 4, 12) the strength is still 17.5, but it is spread along a
// vector of length 13: 17.5 * 3 / 13 = 4.04 and 17.5 * 12 / 13 = 16.15.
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
    // The throw aims half a unit above the chest. Placing the bomb at that point minus d makes the
    // vector from bomb to aim exactly d.
    const Vector3 aim = hero->chest->position() + Vector3(0, 0.5f, 0);
    bomb.transform().SetPosition(aim - c.d);
    const float mass = bomb.GetRigidBody()->mass();
    bomb.Throw();
    RunGameTime(0.05f);  // at least one physics step; gravity leaves x and z alone
    const Vector3 v = bomb.GetRigidBody()->velocity();
    // An impulse changes velocity by impulse over mass, so multiplying by the mass gets it back.
    // The y part is in the table for completeness but is not compared.
    EXPECT_NEAR(v.x * mass, c.impulse.x, 0.02f);
    EXPECT_NEAR(v.z * mass, c.impulse.z, 0.02f);
    Engine::Destroy(&thrower->gameObject());
    Engine::Destroy(&bomb.gameObject());
    Engine::Destroy(&hero->gameObject());
    RunGameTime(0.1f);
  }
}

}  // namespace
