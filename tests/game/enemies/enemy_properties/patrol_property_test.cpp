/*
 * Checks the patrols that walk or fly an enemy between points, and the other properties attached
 * to an enemy: facings, typed owners and skins. A walking patrol starts by itself after a delay of
 * 2 s, skips a point it already stands on, walks a leg, and pauses before the next. A direct call
 * to Move starts without that delay. Most tests use a speed of 1, so seconds of walking equal
 * units travelled and the expected positions can be read off the clock. Cancelling stops a leg
 * where it is, and a later start walks to the first point before it goes on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/math/quaternion.h"
#include "game/enemies/baton_enemy.h"
#include "game/enemies/enemy_properties/flyable_property.h"
#include "game/enemies/enemy_properties/movable_property.h"
#include "game/enemies/enemy_properties/skin_property.h"
#include "game/enemies/harmless_enemy.h"
#include "game/enemies/kinds_scene.h"
#include "game/enemies/saw_gurnik_enemy.h"

namespace {

using Characters::BatonEnemy;
using Characters::EnemyProperties::FlyableProperty;
using Characters::EnemyProperties::MovableProperty;
using Characters::EnemyProperties::SkinProperty;
using Engine::Vector3;

// Draws the pause of a patrol whose bound is `wait`, through a patrol's own routine.
class PatrolTest : public Testing::EnemyKindsTest {
 protected:
  // A baton fighter at `x` whose patrol visits `points` at 1 unit a second.
  BatonEnemy* Patroller(float x, std::vector<float> points, int wait = 1) {
    // The patrol is set up after the spawn but before the scene is stepped again, and its delay of
    // 2 s leaves a test time to change the values further. The points are x values, and the vector
    // is taken by copy because it is moved into the patrol.
    BatonEnemy* enemy = SpawnKind<BatonEnemy>("BatonEnemy", {x, 0, 0});
    MovableProperty& patrol = *enemy->GetMovableProperty();
    patrol.movingPoints = std::move(points);
    patrol.speed = 1.0f;
    patrol.wait = wait;
    return enemy;
  }
  static float X(const Characters::Enemy& enemy) { return enemy.transform().position().x; }
};

TEST_F(PatrolTest, LegsTurnWalkIdleAndPauseSkippingThePointItStandsOn) {
  // At speed 1 the times follow from the points: the leg from 0 to 2 runs from 2 s to 4 s, the
  // pause lasts until 5 s, and the leg to -1 comes after it. The checks at 2.2, 4.2 and 5.2 s each
  // fall just after a change.
  BatonEnemy* enemy = Patroller(0, {0, 2, -1});
  MovableProperty& patrol = *enemy->GetMovableProperty();
  int starts = 0;
  int finishes = 0;
  // The counters are captured by reference, so they tell how many legs have begun and ended at
  // each check.
  patrol.onMoveStart = [&] { ++starts; };
  patrol.onMoveFinish = [&] { ++finishes; };
  RunGameTime(1.9f);
  EXPECT_FALSE(patrol.IsMoving()) << "the patrol waits its delay of 2 s";
  EXPECT_EQ(enemy->CurrentAnimationState, "Idle");

  RunGameTime(0.3f);  // 2.2 s: on the way to 2, the first point being skipped
  EXPECT_TRUE(patrol.IsMoving());
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(enemy->CurrentAnimationState, "Walk");
  EXPECT_FALSE(enemy->isFlip);
  // The index is 1 on the first leg because point 0 lies where the enemy stands and is passed over
  // without a leg of its own.
  EXPECT_EQ(patrol.NextPosIndex(), 1);
  EXPECT_GT(X(*enemy), 0.05f);
  EXPECT_LT(X(*enemy), 0.4f);

  RunGameTime(2.0f);  // 4.2 s: arrived, pausing exactly 1 s (wait 1)
  EXPECT_NEAR(X(*enemy), 2.0f, 1e-3f);
  EXPECT_FALSE(patrol.IsMoving());
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(enemy->CurrentAnimationState, "Idle");

  RunGameTime(1.0f);  // 5.2 s: on the way back to -1, flipped
  EXPECT_TRUE(patrol.IsMoving());
  EXPECT_TRUE(enemy->isFlip);
  EXPECT_EQ(patrol.NextPosIndex(), 2);
  EXPECT_LT(X(*enemy), 2.0f);
  // The absolute value is needed because a quaternion and its negative are the same rotation, so a
  // dot product near -1 is as good a match as one near 1.
  EXPECT_GT(std::abs(Engine::Quaternion::Dot(enemy->transform().rotation(), Engine::Quaternion::Euler(0, -90, 0))),
            0.9999f);
  ASSERT_EQ(enemy->faceRotations.size(), 2u);
}

TEST_F(PatrolTest, ThePauseIsAWholeNumberOfSecondsUpToOneBelowTheBound) {
  struct Case {
    int wait;
    std::set<int> pauses;
  };
  // The bound itself is left out: 5 gives 1 to 4, and 2 gives just 1. Bounds of 1 and 0 would
  // leave nothing to draw from, and they give 1 as well.
  for (const Case& c : {Case{1, {1}}, Case{2, {1}}, Case{5, {1, 2, 3, 4}}, Case{0, {1}}}) {
    SCOPED_TRACE(c.wait);
    std::set<int> drawn;
    // With four possible values, 400 draws make it practically impossible to miss one, so
    // comparing whole sets checks both that nothing outside appears and that nothing inside is
    // lacking.
    for (int i = 0; i < 400; ++i) drawn.insert(MovableProperty::DrawPause(c.wait));
    EXPECT_EQ(drawn, c.pauses);
  }
}

TEST_F(PatrolTest, APatrolOfOnePointOrNoneNeverMoves) {
  // The single point lies at 3, away from the enemy at 0, so standing still shows that one point
  // is not enough for a patrol and not that the enemy had already arrived.
  for (const std::vector<float>& points : {std::vector<float>{}, std::vector<float>{3}}) {
    SCOPED_TRACE(points.size());
    BatonEnemy* enemy = Patroller(0, points);
    // Four seconds is twice the starting delay, so a patrol that was going to move would have
    // begun.
    RunGameTime(4.0f);
    EXPECT_FALSE(enemy->GetMovableProperty()->IsMoving());
    EXPECT_FALSE(enemy->GetMovableProperty()->AvailableToMove());
    EXPECT_FLOAT_EQ(X(*enemy), 0.0f);
    Engine::Destroy(&enemy->gameObject());
  }
}

// Skipping points underfoot could go round the list forever if none is far enough away, and a leg
// without a positive speed would never arrive. In both cases the patrol has to give up and say so.
TEST_F(PatrolTest, PointsAllWhereTheEnemyStandsOrNoSpeedIdleWithAWarningInsteadOfLooping) {
  struct Case {
    const char* name;
    std::vector<float> points;
    float speed;
    const char* warning;
  };
  const Case cases[] = {
      {"points within the threshold", {0, 0.004f}, 0.5f, "every point lies where the enemy stands"},
      {"no speed", {0, 2}, 0.0f, "is not above 0"},
      {"negative speed", {0, 2}, -1.0f, "is not above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is emptied for each case, so a warning from the case before cannot satisfy this one.
    log().Clear();
    BatonEnemy* enemy = Patroller(0, c.points);
    // Patroller sets the speed to 1, so the case's own speed has to be written after it and before
    // the patrol's delay is over.
    enemy->GetMovableProperty()->speed = c.speed;
    RunGameTime(3.0f);
    EXPECT_FALSE(enemy->GetMovableProperty()->IsMoving());
    EXPECT_NEAR(X(*enemy), 0.0f, 1e-4f);
    EXPECT_TRUE(log().ContainsSubstring(c.warning, Engine::LogType::Warning)) << "the patrol says why it idles";
    Engine::Destroy(&enemy->gameObject());
    Step();
  }
}

TEST_F(PatrolTest, CancellingMidLegLeavesTheEnemyWalkingBetweenPointsAndARestartGoesBackToTheFirst) {
  BatonEnemy* enemy = Patroller(0, {0, 4, -2});
  MovableProperty& patrol = *enemy->GetMovableProperty();
  int finishes = 0;
  patrol.onMoveFinish = [&] { ++finishes; };
  // Two seconds of delay and one of walking put the enemy near x 1, with the index at 1.
  RunGameTime(3.0f);  // one second into the leg to 4
  enemy->CancelActions();
  const float stoppedAt = X(*enemy);
  RunGameTime(2.0f);
  EXPECT_FALSE(patrol.IsMoving());
  EXPECT_EQ(finishes, 0) << "the cancelled leg never finishes";
  EXPECT_FLOAT_EQ(X(*enemy), stoppedAt);
  EXPECT_EQ(enemy->CurrentAnimationState, "Walk") << "the state stays until the owner changes it";

  // Move starts at once here: 0.2 s later the enemy is already on its way back towards x 0, and
  // flipped, since that lies to its left.
  patrol.Move();
  RunGameTime(0.2f);
  EXPECT_LT(X(*enemy), stoppedAt) << "a restart walks back to the first point first";
  EXPECT_TRUE(enemy->isFlip);
  // The way back from the stop is as long as stoppedAt and takes as many seconds, and the extra
  // second carries the enemy beyond 0. The index goes on from 1 to 2, so the next goal is -2 and
  // the interrupted point 4 is not tried again.
  RunGameTime(stoppedAt + 1.0f);  // at the first point, then on to the point after the last advance
  EXPECT_EQ(patrol.NextPosIndex(), 2);
  EXPECT_LT(X(*enemy), 0.0f);
}

TEST_F(PatrolTest, PointsKeepTheHeightAndDepthOfTheFirstRun) {
  BatonEnemy* enemy = Patroller(0, {0, 2});
  enemy->GetMovableProperty()->Move();
  RunGameTime(0.1f);
  enemy->CancelActions();
  // The enemy is lifted and shifted between the two runs. The second run's target still has y 0
  // and z 0 from the first, so a displaced enemy returns to its original line instead of
  // patrolling along a new one.
  enemy->transform().SetPosition({1, 0.5f, 0.25f});
  enemy->GetMovableProperty()->Move();
  RunGameTime(0.1f);
  const auto target = enemy->GetMovableProperty()->GetTargetPosition();
  // There may be no target to give, so it is checked before it is read.
  ASSERT_TRUE(target);
  EXPECT_FLOAT_EQ(target->y, 0.0f);
  EXPECT_FLOAT_EQ(target->z, 0.0f);
}

TEST_F(PatrolTest, ABatonsStrikeStopsThePatrolWhichStartsAgainAfterTheStrikeAndItsDelay) {
  BatonEnemy* enemy = Patroller(0, {0, 4});
  MovableProperty& patrol = *enemy->GetMovableProperty();
  // After the delay of 2 s the enemy has walked for half a second, so the strike interrupts it
  // about 0.5 from the first point.
  RunGameTime(2.5f);
  ASSERT_TRUE(patrol.IsMoving());
  enemy->Attack(nullptr);
  const float stoppedAt = X(*enemy);
  EXPECT_FALSE(patrol.IsMoving());
  EXPECT_EQ(enemy->CurrentAnimationState, "Attack");
  // The clip lasts 0.8 s and the delay 2 s, so the patrol starts again at 2.8 s. This run ends at
  // 2.7 s, just before, and the next 0.3 s ends at 3.0 s, just after.
  RunGameTime(0.8f + 1.9f);  // the whole clip, then most of the delay
  EXPECT_FLOAT_EQ(X(*enemy), stoppedAt);
  EXPECT_EQ(enemy->CurrentAnimationState, "Idle");
  RunGameTime(0.3f);
  EXPECT_TRUE(patrol.IsMoving());
  EXPECT_LT(X(*enemy), stoppedAt) << "back to the first point";
}

TEST_F(PatrolTest, DefaultFacingsOnlyForAnOwnerWithout) {
  struct Case {
    const char* name;
    std::vector<Vector3> facings;
    std::vector<Vector3> expected;
  };
  const Case cases[] = {
      {"none", {}, {{0, 90, 0}, {0, -90, 0}}},
      {"level data", {{0, 45, 0}, {0, 225, 0}}, {{0, 45, 0}, {0, 225, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Characters::Enemy* enemy = SpawnEnemy({0, 0, 0});
    enemy->faceRotations = c.facings;
    // Both kinds of patrol go onto the same enemy in turn. The first fills in missing facings, and
    // the second finds them there and must leave them unchanged. The casts to the shared base give
    // the list one element type.
    for (auto* property : {static_cast<Characters::EnemyProperties::PatrolProperty*>(
                               enemy->gameObject().AddComponent<MovableProperty>()),
                           static_cast<Characters::EnemyProperties::PatrolProperty*>(
                               enemy->gameObject().AddComponent<FlyableProperty>())}) {
      property->SetEnemy(enemy);
      EXPECT_EQ(enemy->faceRotations, c.expected);
    }
  }
}

TEST_F(PatrolTest, AFlyingPatrolFliesBetweenFreePoints) {
  Characters::Enemy* enemy = SpawnEnemy({0, 2, 0});
  auto* patrol = enemy->gameObject().AddComponent<FlyableProperty>();
  patrol->SetEnemy(enemy);
  // The enemy stands on the first point, so it flies to the second, 2 to the left and 2 up. In one
  // second at speed 1 it covers about 0.71 on each axis and is near (-0.71, 2.71), past both
  // limits checked below.
  patrol->movingPositions = {{0, 2, 0}, {-2, 4, 0}};
  patrol->speed = 1.0f;
  Step();
  patrol->Move();
  RunGameTime(1.0f);
  EXPECT_TRUE(patrol->IsMoving());
  EXPECT_EQ(enemy->CurrentAnimationState, "Fly");
  EXPECT_TRUE(enemy->isFlip);
  EXPECT_LT(enemy->transform().position().x, -0.5f);
  EXPECT_GT(enemy->transform().position().y, 2.5f);
}

// A property that serves baton fighters only.
class BatonView : public Characters::EnemyProperties::EnemyProperty<BatonEnemy> {};

TEST_F(PatrolTest, ATypedPropertySeesItsOwnerOnlyAsTheKindItServes) {
  BatonEnemy* baton = SpawnKind<BatonEnemy>("BatonEnemy", {0, 0, 0});
  Characters::Enemy* harmless = SpawnEnemy({3, 0, 0});
  auto* onBaton = baton->gameObject().AddComponent<BatonView>();
  auto* onHarmless = harmless->gameObject().AddComponent<BatonView>();
  onBaton->SetEnemy(baton);
  // An owner of another kind is accepted and kept: GetEnemy still returns it, and just the typed
  // view is null. Code that uses property() therefore has to expect null.
  onHarmless->SetEnemy(harmless);
  EXPECT_EQ(onBaton->property(), baton);
  EXPECT_EQ(onHarmless->property(), nullptr);
  EXPECT_EQ(onHarmless->GetEnemy(), harmless);
}

TEST_F(PatrolTest, ASkinIsOneOfItsMaterialsOnEveryRendererOrNothingWithout) {
  Engine::Material red;
  Engine::Material blue;
  BatonEnemy* enemy = SpawnKind<BatonEnemy>("BatonEnemy", {0, 0, 0});
  Step();
  auto* skin = enemy->GetComponent<SkinProperty>();
  ASSERT_NE(skin, nullptr);
  // The material worn before any change is kept, so that the empty list can be shown to leave the
  // renderer as it was.
  Engine::Material* const original = enemy->renderers.at(0)->sharedMaterial();
  EXPECT_NE(original, nullptr);
  skin->materials.clear();
  skin->UseSkin();
  EXPECT_EQ(enemy->renderers[0]->sharedMaterial(), original);
  skin->materials = {&red};
  skin->UseSkin();
  EXPECT_EQ(enemy->renderers[0]->sharedMaterial(), &red);
  // With two materials the choice is drawn anew on each call. A hundred calls make it practically
  // certain that both turn up, and the set would also show a material that is not on the list.
  skin->materials = {&red, &blue};
  std::set<Engine::Material*> worn;
  for (int i = 0; i < 100; ++i) {
    skin->UseSkin();
    worn.insert(enemy->renderers[0]->sharedMaterial());
  }
  EXPECT_EQ(worn, (std::set<Engine::Material*>{&red, &blue}));
}

}  // namespace
