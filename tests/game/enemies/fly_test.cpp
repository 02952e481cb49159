/*
 * Checks the flying enemies from patrol to explosion: when a flyer leaves its patrol to dive at
 * the hero, how long the dive takes, whom it warns and what its blast kills. The tests follow a
 * flyer mostly through the sounds it plays, where "Laugh" marks the start of a dive and
 * "BombExplosion" the blast. Those sounds pile up during a test, so checks inside a table of cases
 * often compare a count with an earlier one. Each case destroys its figures and resets the level
 * before the next one starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/device.h"
#include "engine/platform/haptic_preset.h"
#include "engine/math/mathf.h"
#include "engine/rendering/renderer.h"
#include "game/enemies/bomb_enemy.h"
#include "game/enemies/fly_enemy.h"
#include "game/enemies/fly_gurnik_enemy.h"
#include "game/enemies/kinds_scene.h"
#include "game/enemies/weapons/bomb.h"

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
  // A flyer hovering at `at`: one patrol point, no patrol.
  FlyEnemy* Hoverer(Vector3 at) {
    FlyEnemy* flyer = SpawnKind<FlyEnemy>("FlyEnemy", at);
    flyer->flyableProperty->movingPositions = {at};
    return flyer;
  }
  // Steps until the flyer starts its dive (its laugh), for at most `seconds` of game time.
  bool WaitForDive(float seconds) {
    // Laughs from earlier cases are still in the list, so the dive is recognised by the count
    // rising above this value. The deadline ends the loop if no dive comes.
    const int laughs = Count("Laugh");
    const float end = Engine::Time::time() + seconds;
    while (Count("Laugh") == laughs && Engine::Time::time() < end) Step();
    return Count("Laugh") > laughs;
  }
  static bool Warned() { return Engine::Time::timeScale() < 1.0f; }
  int Count(const std::string& clip) {
    const std::vector<std::string> sounds = Sounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
  }
  // Compares which material object the first prop uses, not its colour, so it holds only while the
  // danger material itself is set.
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
  // The laugh is due at 1 s + 0.5 s = 1.5 s. The checks at 1.4 s and 1.6 s enclose that moment
  // from both sides.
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
  // At 0.5 s the watch has not yet begun, so the flyer goes while its loop is still waiting. The 3
  // s that follow reach well past 1.5 s, when a surviving loop would start the dive.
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
  // Accepts "Fly 1" to "Fly 4" and nothing else. The length is tested first, so index 4 exists
  // when the digit is read; plain "Fly" has three characters and is let through separately below,
  // once the patrol is under way.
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
  // The dive would have begun at 1.5 s, so by now the flyer has made its decision. Its position
  // must then stay exactly the same for 4 s.
  RunGameTime(2.0f);
  EXPECT_FALSE(flyer->flyableProperty->IsMoving()) << "the patrol stopped for the dive";
  const Vector3 at = flyer->transform().position();
  RunGameTime(4.0f);
  EXPECT_EQ(flyer->transform().position(), at) << "hovering";
  EXPECT_EQ(Count("Laugh"), 0) << "no dive";
  EXPECT_FALSE(flyer->isDead);
}

TEST_F(FlyTest, AFlyerNeverDivesAtAHeroBehindAWallOrFromOffScreenAndPatrolsOn) {
  struct Case {
    const char* name;
    Vector3 at;
    bool wall;
  };
  const Case cases[] = {{"behind a wall", {0, 3, 0}, true}, {"off screen", {9, 3, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlyEnemy* flyer = SpawnKind<FlyEnemy>("FlyEnemy", c.at);
    flyer->flyableProperty->movingPositions = {c.at, c.at + Vector3(2, 0, 0)};
    flyer->flyableProperty->delay = 0.0f;
    Characters::Hero* hero = PlaceHero({-4, 0, 0});
    // The wall stands halfway between the hero at x -4 and the flyer at 0 and reaches from y -1 to
    // 7, so it cuts the slanting line between them.
    Engine::BoxCollider* wall = c.wall ? Block({-2, 3, 0}, {0.5f, 8, 4}) : nullptr;
    StartLevel();
    RunGameTime(1.3f);
    const float x = flyer->transform().position().x;
    RunGameTime(2.0f);
    EXPECT_EQ(Count("Laugh"), 0) << "no dive";
    EXPECT_GT(flyer->transform().position().x, x + 0.5f) << "the patrol goes on";
    Engine::Destroy(&flyer->gameObject());
    Engine::Destroy(&hero->gameObject());
    if (wall) Engine::Destroy(&wall->gameObject());
    ResetLevel();
    Step();
  }
}

TEST_F(FlyTest, TheDiveToAWallSixUnitsFromTheChestLastsSixUnitsOverSixTimesThePatrolSpeed) {
  struct Case {
    float speed;
    float seconds;
  };
  // The dive flies at six times the patrol speed: 6 / (6 * 0.5) = 2 s, and 6 / (6 * 0.25) = 4 s.
  const Case cases[] = {{0.5f, 2.0f}, {0.25f, 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    FlyEnemy* flyer = Hoverer({0, 3, 0});
    flyer->flyableProperty->speed = c.speed;
    Step();
    const Vector3 chest = flyer->chest->position();
    // The hero floats at the flyer's chest height: the dive's line runs level to the wall.
    Engine::BoxCollider* wall = Block({chest.x - 6.5f, 4, 0}, {1, 8, 4});
    // The wall is 1 thick and centred 6.5 from the chest, so its near face is 6 away. The hero
    // floats halfway there, 3 units off.
    Characters::Hero* hero = PlaceHero({chest.x - 3, chest.y, chest.z});
    StartLevel();
    ASSERT_TRUE(WaitForDive(3.0f));
    hero->transform().SetPosition(hero->transform().position() + Vector3(0, 4, 0));  // off the line: the flyer flies on
    const Vector3 from = flyer->transform().position();
    // The flyer's own position travels to this point, not its chest. It therefore also moves in y,
    // from its starting height to the height of the chest, and the halfway check covers both axes.
    const Vector3 end(chest.x - 6, chest.y, chest.z);
    const int explosions = Count("BombExplosion");
    RunGameTime(c.seconds / 2);
    const Vector3 halfway = flyer->transform().position();
    EXPECT_NEAR(halfway.x, (from.x + end.x) / 2, 0.1f);
    EXPECT_NEAR(halfway.y, (from.y + end.y) / 2, 0.1f);
    // This brings the dive to 0.9 of its time, 1.8 s of 2 s in the first case. The next wait ends
    // 0.1 s after the full time, so the blast must fall in between.
    RunGameTime(c.seconds * 0.4f);
    EXPECT_EQ(Count("BombExplosion") - explosions, 0) << "still on its way";
    RunGameTime(c.seconds * 0.1f + 0.1f);
    EXPECT_EQ(Count("BombExplosion") - explosions, 1) << "at the wall";
    EXPECT_TRUE(flyer->isDead);
    EXPECT_FALSE(hero->isDead);
    Engine::Destroy(&flyer->gameObject());
    Engine::Destroy(&hero->gameObject());
    Engine::Destroy(&wall->gameObject());
    RunGameTime(3.0f);
    ResetLevel();
  }
}

TEST_F(FlyTest, TheDiveWarnsAStandingHeroWithinThirtyDegreesOfItsLineAtTwoAndAHalfUnits) {
  struct Case {
    const char* name;
    bool stays;
    float degrees;  // off the dive's line, seen from the flyer when it comes within reach
    bool warns;
  };
  const Case cases[] = {
      {"stays where he was", true, 0.0f, true},
      {"20 degrees off", false, 20.0f, true},
      {"40 degrees off", false, 40.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlyEnemy* flyer = Hoverer({0, 3, 0});
    const Vector3 target(-4, 0, 0);
    Characters::Hero* hero = PlaceHero(target);
    StartLevel();
    ASSERT_TRUE(WaitForDive(3.0f));
    const Vector3 from = flyer->transform().position();
    const Vector3 u = (target - from).normalized();
    if (!c.stays) {
      // Where the flyer will be when its chest comes within 2.5 of the target, then a point 3
      // units from there, turned up from the line by the case's angle.
      const Vector3 lift = flyer->chest->position() - from;
      const float along = Vector3::Dot(u, lift);
      // The flyer's position moves along u while its chest stays ahead of it by lift. At a
      // distance s before the target, the chest is |u * s - lift| away from it. Setting that to
      // 2.5 gives s * s - 2 * s * along + |lift|^2 = 6.25, and the root with the plus sign is the
      // larger s, the place the flyer passes first on its way in.
      const Vector3 reach = target - u * (along + std::sqrt(along * along - lift.sqrMagnitude() + 6.25f));
      // The minus sign turns the line upwards, because u points left and down. For u = (-0.8,
      // -0.6) and 20 degrees, off is about (-0.96, -0.29), which is flatter than the dive.
      const float r = -c.degrees * Engine::Mathf::Deg2Rad;
      const Vector3 off(u.x * std::cos(r) - u.y * std::sin(r), u.x * std::sin(r) + u.y * std::cos(r), 0);
      hero->transform().SetPosition(reach + off * 3.0f);
    }
    bool reached = false;
    bool early = false;
    for (int frame = 0; frame < 240 && !reached; ++frame) {
      Step();
      reached = (target - flyer->chest->position()).magnitude() <= FlyEnemy::WarningDistance;
      early = early || (!reached && Warned());
    }
    ASSERT_TRUE(reached);
    EXPECT_FALSE(early) << "no warning before";
    // The loop stops in the very frame that comes within reach, so the flyer gets two more frames
    // to react before the warning is read.
    Step();
    Step();
    EXPECT_EQ(Warned(), c.warns);
    Engine::Destroy(&flyer->gameObject());
    Engine::Destroy(&hero->gameObject());
    RunGameTime(3.0f);
    ResetLevel();
  }
}

TEST_F(FlyTest, AnyTouchSetsOffTheBlastThatKillsEveryLiveCharacterInReachTheMovingHeroToo) {
  struct Case {
    const char* name;
    bool hero;
  };
  const Case cases[] = {{"the moving hero", true}, {"an untagged box", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The level is not started in this test, so the flyer does not dive. Whatever sets it off is
    // the touch alone.
    FlyEnemy* flyer = Hoverer({0, 3, 0});
    // The ledge's top is at 2.25 + 0.25 = 2.5, the height at which the neighbour is placed to
    // stand beside the flyer.
    Engine::BoxCollider* ledge = Block({1.0f, 2.25f, 0}, {1, 0.5f, 2});
    // Facing away: its attack zone, a trigger too, would set the flyer off.
    Characters::Enemy* neighbour = SpawnKind<Characters::Enemy>("Enemy", {1.0f, 2.5f, 0}, 90.0f);
    Characters::Hero* hero = PlaceHero({-4, 0, 0});
    Engine::GameObject* box = Engine::GameObject::Create("Box");
    box->transform().SetPosition({-4, 6, 0});
    box->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    box->AddComponent<Engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    RunGameTime(0.3f);
    if (c.hero) {
      // A block overhead gives the hero's upward shot something to hit, and the step lets the
      // physics see it first. The assertion makes sure he really is moving when he touches the
      // flyer.
      Block({-4, 9, 0}, {2, 1, 2});
      Step();
      hero->Shoot(hero->chest->position(), hero->chest->position() + Vector3(0, 1, 0));
      ASSERT_TRUE(hero->IsMoving());
    }
    const std::size_t haptics = Engine::Device::hapticsPlayed().size();
    const int explosions = Count("BombExplosion");
    (c.hero ? hero->gameObject() : *box).transform().SetPosition(c.hero ? Vector3(-0.3f, 2.8f, 0) : Vector3(0, 3.5f, 0));
    Step();
    Step();
    EXPECT_EQ(Count("BombExplosion") - explosions, 1);
    EXPECT_TRUE(flyer->isDead) << "the flyer dies in its own blast";
    EXPECT_TRUE(neighbour->isDead) << "so does an enemy within reach";
    EXPECT_EQ(hero->isDead, c.hero) << "and the hero, moving or not";
    const std::vector<Engine::HapticPreset>& played = Engine::Device::hapticsPlayed();
    ASSERT_EQ(played.size() - haptics, 1u) << "one vibration a blast";
    EXPECT_EQ(played.back(), Engine::HapticPreset::MediumImpact);
    for (Engine::GameObject* object : {&flyer->gameObject(), &neighbour->gameObject(), &hero->gameObject(), box, &ledge->gameObject()})
      Engine::Destroy(object);
    RunGameTime(3.0f);
    ResetLevel();
  }
}

TEST_F(FlyTest, ABombsOrAnotherFlyersBlastKillsAFlyerWithoutItsOwnBlast) {
  struct Case {
    const char* name;
    bool bomb;
  };
  const Case cases[] = {{"a bomb's blast", true}, {"another flyer's blast", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The victim is 1.1 units from the other flyer, near enough to die in its blast but not
    // touching it, which would set off its own.
    FlyEnemy* victim = Hoverer({0.5f, 3, 0});
    auto* thrower = SpawnKind<Characters::BombEnemy>("BombEnemy", {-6, 0, 0});
    FlyEnemy* other = Hoverer({-0.6f, 3, 0});
    RunGameTime(0.3f);
    const int explosions = Count("BombExplosion");
    if (c.bomb) {
      Engine::Destroy(&other->gameObject());
      auto& bomb = dynamic_cast<Weapons::Bomb&>(*thrower->enemyWeapon);
      // Taken off its thrower with its world pose kept, the bomb can be placed by itself, 0.8 to
      // the left of the victim and 0.5 above it, before it goes off.
      bomb.transform().SetParent(nullptr, true);
      bomb.transform().SetPosition({-0.3f, 3.5f, 0});
      Step();
      bomb.Explosion();
    } else {
      other->Explosion();
    }
    RunGameTime(0.5f);
    EXPECT_TRUE(victim->isDead);
    EXPECT_TRUE(victim->props[0]->IsDropped()) << "its parts drop";
    EXPECT_EQ(Count("BombExplosion") - explosions, 1) << "the killer's blast only";
    Engine::Destroy(&victim->gameObject());
    Engine::Destroy(&thrower->gameObject());
    // In the bomb case the other flyer was already destroyed before the explosion, so it is
    // skipped here.
    if (!c.bomb) Engine::Destroy(&other->gameObject());
    RunGameTime(3.0f);
    ResetLevel();
  }
}

}  // namespace
