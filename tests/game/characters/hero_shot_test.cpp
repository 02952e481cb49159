/*
 * Checks how the hero's shots are classified, where they land and which animation sequence they
 * start. A typical test places blocks on the "Wall" layer, places the hero, passes a hit built by
 * HitAt to MoveOrAttack and then reads the hero's place, flags and played states. Blocks have to
 * exist before PlaceHero, because placing the hero looks up the surface below it. Where states
 * matter, BeginRecording starts a new list, Note catches the state set by the call itself, and
 * Record lets game time run. Value tables drive the landing offsets, the dispatch, the enemy ray
 * and the interrupted shots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/physics/box_collider.h"
#include "hero_sequence_fixture.h"

namespace {

using Engine::Vector3;
using Korvo::PlaceType;
using Korvo::PositionType;

class HeroShotTest : public Testing::HeroSequenceTest {};

// Compares by component with a tolerance, since sums such as 4 - 0.22 are not exact in float; an
// exact == on the vectors could fail on rounding alone.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The block spans 4 to 6 on both axes. A point 0.0005 inside a side or the bottom still counts as
// on that face, while one 0.002 inside falls through to Above, which is also the answer for a
// point well inside the block. At the corners (4, 6) and (6, 4) the side wins over the top and the
// bottom. Points outside the block, such as x = 3.5, take the face they lie beyond.
TEST_F(HeroShotTest, PositionTypeTakesSidesFirstWithinATenthOfAMillimetreBand) {
  const Engine::BoxCollider* box = Block(Vector3(5, 5, 0), Vector3(2, 2, 1));
  struct Case {
    Vector3 point;
    PositionType expected;
  };
  const std::vector<Case> cases = {
      {{4.0005f, 5, 0}, PositionType::Left},   {{4.002f, 5, 0}, PositionType::Above},
      {{5.9995f, 5, 0}, PositionType::Right},  {{4, 6, 0}, PositionType::Left},
      {{6, 4, 0}, PositionType::Right},        {{5, 4.0005f, 0}, PositionType::Bottom},
      {{5, 4.002f, 0}, PositionType::Above},   {{5, 6, 0}, PositionType::Above},
      {{3.5f, 5, 0}, PositionType::Left},      {{5, 3, 0}, PositionType::Bottom},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Characters::Hero::GetPositionType(c.point, *box), c.expected) << c.point.x << "," << c.point.y;
  EXPECT_EQ(Characters::Hero::GetPlaceTypeByPositionType(PositionType::Right), PlaceType::Wall);
  // A value with no matching place must throw rather than fall back to some place, so a new
  // position type without an entry shows up at once.
  EXPECT_THROW(Characters::Hero::GetPlaceTypeByPositionType(static_cast<PositionType>(9)), std::out_of_range);
}

// The start takes the surface on the layer "Wall" straight below the chest, however far down,
// and passes over other layers.
TEST_F(HeroShotTest, TheStartStandsOnTheWallLayerSurfaceStraightBelowTheChest) {
  // Its top face is at y = -39.5, so finding it shows that the search has no short range limit.
  Engine::BoxCollider* far = Block(Vector3(0, -40, 0), Vector3(4, 1, 1));
  Block(Vector3(2, -1, 0), Vector3(1, 1, 1));  // beside, not below
  // Lies between the hero and the far block but is given no layer, so a search that ignored layers
  // would stop here instead.
  Engine::GameObject* plain = Engine::GameObject::Create("Plain");
  plain->transform().SetPosition(Vector3(0, -5, 0));
  plain->AddComponent<Engine::BoxCollider>();
  PlaceHero(Vector3(0, 0, 0));
  EXPECT_EQ(access().landingCollider().get(), far);
  // The landing position is the hero's own spot, not the point 39.5 units lower where the surface
  // was found.
  EXPECT_EQ(access().landingPosition(), Vector3(0, 0, 0));

  // Spans y 0.4 to 0.6, while the feet are at 0. A ray from the feet would miss it and find the
  // block whose top is at y = 0.
  Engine::BoxCollider* knee = Block(Vector3(10, 0.5f, 0), Vector3(1, 0.2f, 1));  // above the feet, below the chest
  Block(Vector3(10, -0.5f, 0), Vector3(1, 1, 1));
  PlaceHero(Vector3(10, 0, 0));
  EXPECT_EQ(access().landingCollider().get(), knee) << "the ray starts at the chest";

  // No block reaches x = -10, so the collider found by the previous placement must be replaced by
  // null, not kept.
  PlaceHero(Vector3(-10, 0, 0));
  EXPECT_EQ(access().landingCollider().get(), nullptr) << "nothing below";
}

// The brute and Hulk ask whether the last shot hit the top of the surface the hero stands on.
TEST_F(HeroShotTest, AShotAtTheTopOfItsOwnSurfaceIsOnTheSameLandingCollider) {
  Engine::BoxCollider* floor = Block(Vector3(0, -0.5f, 0), Vector3(20, 1, 1));
  Engine::BoxCollider* crate = Block(Vector3(6, 0.5f, 0), Vector3(1, 1, 1));
  PlaceHero(Vector3(0, 0, 0));
  ASSERT_EQ(access().landingCollider().get(), floor);
  // The floor's top face is at y = 0, so this point lies on it. The answer is checked before any
  // time passes: the floor is already the hero's surface when the shot is made.
  hero().MoveOrAttack(HitAt(floor, Vector3(2, 0, 0))).Forget();
  EXPECT_TRUE(hero().IsSameLandingCollider(floor));
  EXPECT_FALSE(hero().IsSameLandingCollider(crate));
  // Null must not match, even though a hero with nothing below it also holds a null surface.
  EXPECT_FALSE(hero().IsSameLandingCollider(nullptr));
  Record(1.0f);
  EXPECT_TRUE(hero().IsSameLandingCollider(floor)) << "landed on it again";
  // The crate's top is at y = 0.5 + 0.5 = 1. After the landing the hero's surface and the last hit
  // both belong to the crate, so the floor no longer matches.
  hero().MoveOrAttack(HitAt(crate, Vector3(6, 1, 0))).Forget();
  Record(1.5f);
  EXPECT_TRUE(hero().IsSameLandingCollider(crate)) << "the crate is its surface now";
  EXPECT_FALSE(hero().IsSameLandingCollider(floor));
}

struct LandingCase {
  const char* name;
  Vector3 hero;
  Vector3 grapple;
  bool junction;  // a second block overlaps the probe point
  // Expected results of the three landing functions for the same grapple point; each row checks
  // all of them, whichever face the point is on.
  Vector3 wall, ceil, ground;
};

class LandingRuleTest : public Testing::HeroSequenceTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingRuleTest, OffsetsFollowTheHeroSideAndTheJunctionProbe) {
  const LandingCase& c = GetParam();
  Block(Vector3(5, 5, 0), Vector3(2, 2, 1));
  // Centred on the grapple point and 0.8 wide, so it reaches 0.4 to each side and overlaps the
  // first block there.
  if (c.junction) Block(c.grapple, Vector3(0.8f, 0.8f, 1));
  // The hero's position decides the side of the offsets, so it has to be set before the landing
  // points are asked for.
  PlaceHero(c.hero);
  ExpectNear(hero().GetLandingPointInWall(c.grapple), c.wall);
  ExpectNear(hero().GetLandingPointInCeil(c.grapple), c.ceil);
  ExpectNear(hero().GetLandingPointInGround(c.grapple), c.ground);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LandingRuleTest,
    ::testing::Values(
        // A lone block: 0.22 off the wall and 0.25 below; the ceiling 0.6 below the hit.
        LandingCase{"BelowLeft", {0, 0, 0}, {4, 5, 0}, false, {3.78f, 4.75f, 0}, {4, 4.4f, 0}, {4, 5, 0}},
        LandingCase{"AboveRight", {10, 8, 0}, {6, 5, 0}, false, {6.22f, 4.75f, 0}, {6, 4.4f, 0}, {6, 5, 0}},
        // Level in x: the grapple point itself, without offsets.
        LandingCase{"LevelInX", {4, 0, 0}, {4, 5, 0}, false, {4, 5, 0}, {4, 4.4f, 0}, {4, 5, 0}},
        // Two colliders at the probe: no drop on the wall, 0.25 back toward the hero on ceilings.
        LandingCase{"Junction", {0, 0, 0}, {5, 4, 0}, true, {4.78f, 3.75f, 0}, {4.75f, 3.4f, 0}, {4.75f, 4, 0}},
        LandingCase{"JunctionRight", {10, 0, 0}, {5, 6, 0}, true, {5.22f, 6, 0}, {5.25f, 5.4f, 0}, {5.25f, 6, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Which sequence the dispatch ran, told by a state only it plays.
struct DispatchCase {
  const char* name;
  PlaceType place;  // Air: the hero is moving and away from its committed position
  Vector3 hit;
  bool attack;
  bool repel;
  std::string state;
};

class DispatchTest : public Testing::HeroSequenceTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, PlaceFaceAttackAndRepelChooseTheSequence) {
  const DispatchCase& c = GetParam();
  Engine::BoxCollider* box = Block(Vector3(5, 5, 0), Vector3(2, 2, 1));
  PlaceHero(Vector3(0, 0, 0));
  hero().Flip(true);
  if (c.place == PlaceType::Air) {
    // The place is left at Ground on purpose. The moving flag, together with a landing position 3
    // units from the hero, must make the dispatch itself treat the hero as in the air.
    hero().placeType = PlaceType::Ground;
    access().isMoving() = true;
    access().landingPosition() = Vector3(-3, 0, 0);
  } else {
    hero().placeType = c.place;
  }
  // Set after PlaceHero and right before the shot, so that the dispatch reads the row's flags.
  access().attack() = c.attack;
  access().repel() = c.repel;
  BeginRecording();
  hero().MoveOrAttack(HitAt(box, c.hit)).Forget();
  // Notes the state before the first frame runs; an opening state that is soon replaced could
  // otherwise be missed.
  Note();
  Record(1.5f);
  const std::vector<std::string> states = States();
  EXPECT_NE(std::find(states.begin(), states.end(), c.state), states.end()) << ::testing::PrintToString(states);
  // By now the landing is over, so the committed place must agree with the face that was hit,
  // whatever place the row started from.
  EXPECT_EQ(hero().placeType, Characters::Hero::GetPlaceTypeByPositionType(access().positionType()));
  // The shot uses up the knock-back flag even in rows where the attack was chosen over it.
  EXPECT_FALSE(access().repel());
}

// One point on each kind of face of the block that spans 4 to 6: the left side, the bottom and the
// top.
const Vector3 WallHit(4, 5, 0);
const Vector3 CeilHit(5, 4, 0);
const Vector3 TopHit(5, 6, 0);

// Precedence differs by target. On a wall an attack beats a knock-back (AirWallAttack has both
// flags set), while on a ceiling the knock-back wins (AirCeilRepel) and an attack alone plays the
// ordinary move. From ground to ground the hero plays an attack state even without the attack
// flag.
INSTANTIATE_TEST_SUITE_P(
    Table, DispatchTest,
    ::testing::Values(
        DispatchCase{"GroundWallAttack", PlaceType::Ground, WallHit, true, false, "Attack From Ground To Wall"},
        DispatchCase{"GroundWall", PlaceType::Ground, WallHit, false, false, "Fly From Ground To Wall"},
        DispatchCase{"GroundCeilNeverAttacks", PlaceType::Ground, CeilHit, true, false, "Ground Shoot To Ceil"},
        DispatchCase{"GroundGroundLeaps", PlaceType::Ground, TopHit, false, false, "Attack From Air To Ground"},
        DispatchCase{"WallWallAttack", PlaceType::Wall, WallHit, true, false, "Attack From Wall To Wall"},
        DispatchCase{"WallWall", PlaceType::Wall, WallHit, false, false, "Fly From Wall To Wall"},
        DispatchCase{"WallCeilNeverAttacks", PlaceType::Wall, CeilHit, true, false, "Wall Shoot To Ceil"},
        DispatchCase{"WallGroundAttack", PlaceType::Wall, TopHit, true, false, "Attack Tilt From Wall To Ground"},
        DispatchCase{"WallGround", PlaceType::Wall, TopHit, false, false, "Fly From Wall To Ground"},
        DispatchCase{"CeilWallNeverAttacks", PlaceType::Ceil, WallHit, true, false, "Fly From Ceil To Wall"},
        DispatchCase{"CeilOtherCeil", PlaceType::Ceil, CeilHit, false, false, "Air Shoot To Ceil"},
        DispatchCase{"CeilGroundAttack", PlaceType::Ceil, TopHit, true, false, "Attack Tilt From Ceil To Ground"},
        DispatchCase{"CeilGround", PlaceType::Ceil, TopHit, false, false, "Fly Tilt From Ceil To Ground"},
        DispatchCase{"AirWallAttack", PlaceType::Air, WallHit, true, true, "Attack From Air To Wall"},
        DispatchCase{"AirWallRepel", PlaceType::Air, WallHit, false, true, "Repel By Shield"},
        DispatchCase{"AirWall", PlaceType::Air, WallHit, false, false, "Fly From Air To Wall"},
        DispatchCase{"AirCeilAttackIsAMove", PlaceType::Air, CeilHit, true, false, "Fly From Air To Ceil"},
        DispatchCase{"AirCeilRepel", PlaceType::Air, CeilHit, true, true, "Repel By Shield"},
        DispatchCase{"AirGroundAttack", PlaceType::Air, TopHit, true, false, "Attack From Air To Ground"},
        DispatchCase{"AirGroundRepel", PlaceType::Air, TopHit, false, true, "Repel By Shield"},
        DispatchCase{"AirGround", PlaceType::Air, TopHit, false, false, "Fly From Air To Ground"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroShotTest, AKnockBackAlreadyInTheAirIsClearedAndFliesAsAnOrdinaryRedirect) {
  Engine::BoxCollider* box = Block(Vector3(5, 5, 0), Vector3(2, 2, 1));
  PlaceHero(Vector3(0, 0, 0));
  // Here the place is already Air when the shot comes, unlike the AirWallRepel row, where the hero
  // still counts as on the ground and plays "Repel By Shield".
  hero().placeType = PlaceType::Air;
  access().repel() = true;
  BeginRecording();
  hero().MoveOrAttack(HitAt(box, WallHit)).Forget();
  Note();
  EXPECT_FALSE(access().repel());
  EXPECT_EQ(States().back(), "Air Shoot To Wall");
}

struct EnemyRayCase {
  const char* name;
  float enemyX;
  float cameraX;
  bool wallBetween;
  bool expected;
};

class EnemyRayTest : public Testing::HeroSequenceTest, public ::testing::WithParamInterface<EnemyRayCase> {};

// The enemy has to be both within 100 units along the ray and in the camera's view. At 40 units
// with the camera at x = 0 it is off screen and does not count; at 101 it is in view but out of
// range. A wall in between does not hide it.
TEST_P(EnemyRayTest, AVisibleEnemyWithinAHundredUnitsMakesTheShotAnAttack) {
  const EnemyRayCase& c = GetParam();
  PlaceHero(Vector3(0, 0, 0));
  const Vector3 chest = hero().chest->position();
  Characters::Enemy* enemy = SpawnEnemy(Vector3(c.enemyX, chest.y - 0.55f, 0));
  if (c.wallBetween) Block(Vector3(c.enemyX / 2, chest.y, 0), Vector3(1, 4, 1));
  Engine::Camera* camera = Engine::Camera::main();
  camera->transform().SetPosition(Vector3(c.cameraX, chest.y, -20));
  EXPECT_EQ(hero().GetRaycastHitEnemy(Vector3(1, 0, 0)), c.expected);
  // The same enemy must not count for a ray in the opposite direction.
  EXPECT_FALSE(hero().GetRaycastHitEnemy(Vector3(-1, 0, 0)));
  EXPECT_TRUE(enemy);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyRayTest,
                         ::testing::Values(EnemyRayCase{"InView", 3, 0, false, true},
                                           EnemyRayCase{"BehindAWall", 4, 0, true, true},
                                           EnemyRayCase{"OffScreen", 40, 0, false, false},
                                           EnemyRayCase{"FarButInView", 99, 99, false, true},
                                           EnemyRayCase{"BeyondTheRay", 101, 101, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroShotTest, AShotThatHitsNoWallOnlyNotesItsDirectionAndAttack) {
  Block(Vector3(5, 5, 0), Vector3(2, 2, 1));
  PlaceHero(Vector3(0, 0, 0));
  const Vector3 chest = hero().chest->position();
  // To the left, where the shot goes; the block stands to the right, so the ray meets an enemy but
  // no wall.
  SpawnEnemy(Vector3(-3, chest.y - 0.55f, 0));
  // Cleared first, so a true flag afterwards can only come from this shot.
  access().attack() = false;
  // From (1, 1) to (-1, 1) the difference is (-2, 0), which normalises to (-1, 0, 0).
  hero().Shoot(Vector3(1, 1, 0), Vector3(-1, 1, 0));
  ExpectNear(access().moveDirection(), Vector3(-1, 0, 0));
  EXPECT_TRUE(access().attack());
  Step();
  EXPECT_FALSE(access().isMoving());
  ExpectNear(hero().transform().position(), Vector3(0, 0, 0));
}

// A second shot: in the opening wait the old place holds, in flight the hero counts as in the
// air, during the landing the new place is already committed.
struct InterruptCase {
  const char* name;
  float after;
  PlaceType expectedRow;
  std::string secondOpening;
};

class InterruptTest : public Testing::HeroSequenceTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(InterruptTest, ASecondShotDispatchesFromWhereTheFirstLeftTheHero) {
  const InterruptCase& c = GetParam();
  Engine::BoxCollider* box = Block(Vector3(5, 5, 0), Vector3(2, 2, 1));
  Engine::BoxCollider* floor = Block(Vector3(0, -0.5f, 0), Vector3(20, 1, 1));
  PlaceHero(Vector3(0, 0, 0));
  // The first shot goes to the left wall; c.after then picks the phase of its sequence in which
  // the second shot arrives.
  hero().MoveOrAttack(HitAt(box, WallHit)).Forget();
  BeginRecording();
  Record(c.after);
  const std::vector<std::string> before = States();
  // Starts a new list, so the checks below see what plays from the second shot on and not what the
  // first had already shown.
  BeginRecording();
  hero().MoveOrAttack(HitAt(floor, Vector3(-2, 0, 0))).Forget();
  Note();
  // Read before time runs on, since the second landing will commit a new place.
  EXPECT_EQ(hero().placeType, c.expectedRow) << ::testing::PrintToString(before);
  EXPECT_EQ(States().back(), c.secondOpening);
  Record(2.0f);
  const std::vector<std::string> after = States();
  // A first sequence that was not cancelled would go on beside the second and play one of its
  // later states within these two seconds.
  for (const char* late : {"Fly From Ground To Wall", "Before Wall Landing From Ground", "Wall Idle"})
    EXPECT_EQ(std::find(after.begin(), after.end(), late), after.end()) << late;
}

INSTANTIATE_TEST_SUITE_P(Cases, InterruptTest,
                         ::testing::Values(InterruptCase{"InTheOpeningWait", 0.1f, PlaceType::Ground, "Ground Jump To Ground"},
                                           InterruptCase{"InFlight", 0.5f, PlaceType::Air, "Air Shoot To Ground"},
                                           InterruptCase{"InTheLanding", 0.95f, PlaceType::Wall, "Wall Shoot To Ground"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
