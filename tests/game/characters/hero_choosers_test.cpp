/*
 * Checks which move the hero picks for a given distance, surface and target, and in what condition
 * a move leaves him. A test places the hero, sets up through access() the inner state the move
 * depends on, starts the move and reads the recorded animation states, which tell which branch was
 * taken. Some tests call a single chooser directly, others go through MoveOrAttack with a hit on a
 * wall. Loops that place several heroes destroy each one before placing the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object_functions.h"
#include "engine/physics/box_collider.h"
#include "hero_sequence_fixture.h"

namespace {

using Characters::Hero;
using Engine::Vector3;
using Korvo::PlaceType;

class HeroChoosersTest : public Testing::HeroSequenceTest {
 protected:
  // Runs `start` on a fresh hero at `at` and gives the states played in the next `seconds`.
  std::vector<std::string> Run(Vector3 at, PlaceType place, const std::function<Engine::Task<>(Hero&)>& start,
                               float seconds = 0.3f) {
    // The place type is set after placing and before the move starts, so the move begins from the
    // surface the case names. Whatever the hero was already waiting for is cancelled before
    // recording begins, to keep its states out of the result.
    PlaceHero(at);
    hero().placeType = place;
    access().Cancel();
    BeginRecording();
    start(hero()).Forget();
    // Takes down the state that the call itself has set before any time passes. Record then adds
    // what follows during the given seconds.
    Note();
    Record(seconds);
    return States();
  }
  // Looks for the whole name anywhere in the list, so other states may come before or after it.
  static bool Has(const std::vector<std::string>& states, const std::string& state) {
    return std::find(states.begin(), states.end(), state) != states.end();
  }
};

struct ChooserCase {
  const char* name;
  Vector3 hero;
  PlaceType place;
  // Starts the move on the hero it is given, which lets one table hold calls to different choosers
  // with different arguments.
  std::function<Engine::Task<>(Hero&)> start;
  std::string state;
};

class ChooserThresholdTest : public HeroChoosersTest, public ::testing::WithParamInterface<ChooserCase> {};

// The cases come in pairs just at and just below a limit, and the limit belongs to the farther
// move. A comparison changed from "at least" to "more than" would fail the case that sits exactly
// on it.
TEST_P(ChooserThresholdTest, TheThresholdItselfTakesTheFartherMove) {
  const ChooserCase& c = GetParam();
  const std::vector<std::string> states = Run(c.hero, c.place, c.start);
  EXPECT_TRUE(Has(states, c.state)) << ::testing::PrintToString(states);
}

// In the wall and ceiling cases the drop stays at 3 and just the sideways offset changes. From (0,
// 3, 0), a target at x 1.15 gives the tilted fall and one at 1.14 the straight one, although the
// full distances, about 3.213 and 3.209, hardly differ. The limits are 1.15 from a wall, 2 from
// the ceiling and 3 along the ground.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooserThresholdTest,
    ::testing::Values(
        ChooserCase{"WallFallAt1_15IsTilted", {0, 3, 0}, PlaceType::Wall,
                    [](Hero& h) { return h.MoveFromWallToGround({1.15f, 0, 0}); }, "Wall Shoot To Ground"},
        ChooserCase{"WallFallBelow1_15IsStraight", {0, 3, 0}, PlaceType::Wall,
                    [](Hero& h) { return h.MoveFromWallToGround({1.14f, 0, 0}); }, "Fall Straight From Wall To Ground"},
        ChooserCase{"WallAttackAt1_15IsTilted", {0, 3, 0}, PlaceType::Wall,
                    [](Hero& h) { return h.AttackFromWallToGround({1.15f, 0, 0}); }, "Attack Tilt From Wall To Ground"},
        ChooserCase{"WallAttackBelow1_15IsStraight", {0, 3, 0}, PlaceType::Wall,
                    [](Hero& h) { return h.AttackFromWallToGround({1.14f, 0, 0}); },
                    "Attack Straight From Wall To Ground"},
        ChooserCase{"CeilFallAt2IsTilted", {0, 3, 0}, PlaceType::Ceil,
                    [](Hero& h) { return h.MoveFromCeilToGround({2, 0, 0}); }, "Fall Tilt From Ceil To Ground"},
        ChooserCase{"CeilFallBelow2IsStraight", {0, 3, 0}, PlaceType::Ceil,
                    [](Hero& h) { return h.MoveFromCeilToGround({1.99f, 0, 0}); }, "Fall Straight From Ceil To Ground"},
        ChooserCase{"CeilAttackAt2IsTilted", {0, 3, 0}, PlaceType::Ceil,
                    [](Hero& h) { return h.AttackFromCeilToGround({2, 0, 0}); }, "Attack Tilt From Ceil To Ground"},
        ChooserCase{"CeilAttackBelow2IsStraight", {0, 3, 0}, PlaceType::Ceil,
                    [](Hero& h) { return h.AttackFromCeilToGround({1.99f, 0, 0}); },
                    "Attack Straight From Ceil To Ground"},
        ChooserCase{"GroundAt3Leaps", {0, 0, 0}, PlaceType::Ground,
                    [](Hero& h) { return h.MoveFromGroundToGround({3, 0, 0}); }, "Attack From Air To Ground"},
        ChooserCase{"GroundBelow3Jumps", {0, 0, 0}, PlaceType::Ground,
                    [](Hero& h) { return h.MoveFromGroundToGround({2.99f, 0, 0}); }, "Ground Jump To Ground"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the limit itself does not count as far: at 1.75 no web is shot, at 1.76 it is. This is the
// reverse of the chooser limits above, where the exact value takes the farther move.
TEST_F(HeroChoosersTest, ARopeNeedsMoreThan1_75) {
  for (const float distance : {1.75f, 1.76f}) {
    PlaceHero(Vector3(0, 0, 0));
    access().Cancel();
    hero().AttackFromGroundToWall(Vector3(distance, 0, 0), Vector3(distance, 0, 0)).Forget();
    Record(0.2f);
    EXPECT_EQ(hero().spiderWebRight->IsShooting(), distance > 1.75f) << distance;
    Engine::DestroyImmediate(&hero().gameObject());
  }
}

TEST_F(HeroChoosersTest, OnItsOwnWallTheHeroRunsUpOnlyToAHigherPoint) {
  // Centred at (5, 5, 0) and 2 wide, the wall has its near face at x 4. The hero at x 3.78 hangs
  // 0.22 in front of it, and the hit points lie on that face.
  Engine::BoxCollider* wall = Block(Vector3(5, 5, 0), Vector3(2, 10, 1));
  for (const float rise : {0.0f, 1.0f}) {
    PlaceHero(Vector3(3.78f, 4.75f, 0));
    hero().placeType = PlaceType::Wall;
    // Makes the block the wall the hero is on. MoveOrAttack then gets a hit on that same collider,
    // which is the case under test.
    access().landingCollider() = wall;
    BeginRecording();
    hero().MoveOrAttack(HitAt(wall, Vector3(4, 5 + rise, 0))).Forget();
    Note();
    // With a rise of 0 the hit is at y 5, which is 0.25 above the hero's own position at 4.75 and
    // still makes him fall. With a rise of 1 it is at y 6 and he runs up.
    EXPECT_EQ(States().back(), rise > 0 ? "Wall Run Up To Wall" : "Fall Straight From Wall To Ground") << rise;
    Engine::DestroyImmediate(&hero().gameObject());
  }
}

// Every landing and run completion ends a knock-back, so the next redirect in mid-air is an
// ordinary one and not the knock-back's landing.
TEST_F(HeroChoosersTest, EveryLandingAndRunEndsAKnockBack) {
  // One move for each way of finishing: a run up the wall, a jump along the ground, a straight
  // fall from a wall and an attack out of the air.
  const std::vector<std::function<Engine::Task<>(Hero&)>> moves = {
      [](Hero& h) { return h.MoveUpFromCurrentWall({0, 1, 0}); },
      [](Hero& h) { return h.MoveFromGroundToGround({1, 0, 0}); },
      [](Hero& h) { return h.MoveStraightFromWallToGround({0, -1, 0}); },
      [](Hero& h) { return h.AttackFromAir({1, 0, 0}, {1, 0, 0}); },
  };
  Engine::BoxCollider* wall = Block(Vector3(5, 5, 0), Vector3(2, 10, 1));
  for (std::size_t i = 0; i < moves.size(); ++i) {
    PlaceHero(Vector3(0, 0, 0));
    access().Cancel();
    // Puts the hero in a knock-back by hand, so that the move's own ending has to clear the flag.
    access().repel() = true;
    moves[i](hero()).Forget();
    // Long enough for each of these short moves to end. Both flags are checked afterwards, since a
    // move that cleared just one would upset the next order.
    Record(1.0f);
    EXPECT_FALSE(access().repel()) << i;
    EXPECT_FALSE(access().isMoving()) << i;
    // A later redirect after leaving the surface flies as an ordinary move.
    access().isMoving() = true;
    // Lifts the hero off the surface while he counts as moving, which makes the next order a
    // redirect in mid-air. A knock-back flag left over would show here as a different state.
    hero().transform().SetPosition(hero().transform().position() + Vector3(0, 0.5f, 0));
    BeginRecording();
    hero().MoveOrAttack(HitAt(wall, Vector3(4, 3, 0))).Forget();
    Note();
    EXPECT_EQ(States().back(), "Air Shoot To Wall") << i;
    Engine::DestroyImmediate(&hero().gameObject());
  }
}

// An attack along the hero's own wall does nothing, and a hero left counted as moving by a
// cancelled opening wait stands again.
TEST_F(HeroChoosersTest, AnAttackAlongItsOwnWallLeavesTheHeroStanding) {
  Engine::BoxCollider* wall = Block(Vector3(5, 5, 0), Vector3(2, 10, 1));
  PlaceHero(Vector3(3.78f, 4.75f, 0));
  hero().placeType = PlaceType::Wall;
  access().landingCollider() = wall;
  // Together with the collider, place type and idle state, this describes a hero at rest on the
  // wall. The moving flag set below is the one thing that contradicts it.
  access().landingPosition() = hero().transform().position();
  hero().Flip(false);
  hero().ChangeAnimationState("Wall Idle", 0.25f);
  access().isMoving() = true;
  access().attack() = true;
  // The hit is at y 7 on the same wall. As a plain move it would be a run up, so the attack flag
  // is what makes the order do nothing.
  hero().MoveOrAttack(HitAt(wall, Vector3(4, 7, 0))).Forget();
  Record(0.5f);
  EXPECT_FALSE(access().isMoving());
  EXPECT_EQ(hero().placeType, PlaceType::Wall);
  EXPECT_EQ(hero().CurrentAnimationState, "Wall Idle");
  EXPECT_EQ(hero().transform().position(), Vector3(3.78f, 4.75f, 0));
}

// A jump or a ceiling run too short to tween ends as a run does: the place is committed, the
// hero idles there and is no longer moving.
TEST_F(HeroChoosersTest, MovesTooShortToTweenEndAsARun) {
  struct Case {
    Vector3 hero;
    PlaceType place;
    std::function<Engine::Task<>(Hero&)> start;
    Vector3 end;
    std::string idle;
  };
  // The two cases end at different points. The ground jump of 0.05 puts the hero on its target,
  // while the ceiling run of 0.04 leaves him at x 0, where he started.
  const std::vector<Case> cases = {
      {{0, 0, 0}, PlaceType::Ground, [](Hero& h) { return h.MoveFromGroundToGround({0.05f, 0, 0}); }, {0.05f, 0, 0},
       "Ground Idle"},
      {{0, 3, 0}, PlaceType::Ceil, [](Hero& h) { return h.MoveFromCeilToCeil({0.04f, 3.6f, 0}, {0.04f, 3, 0}); },
       {0, 3, 0}, "Ceil Idle"},
  };
  for (const Case& c : cases) {
    PlaceHero(c.hero);
    hero().placeType = c.place == PlaceType::Ceil ? PlaceType::Ceil : PlaceType::Ground;
    // The move is called directly and not through MoveOrAttack, so the test itself names the place
    // to be committed at the end.
    access().targetPlaceType() = c.place;
    access().Cancel();
    c.start(hero()).Forget();
    // No time passes between the call and these checks: a move this short has to finish within the
    // call.
    EXPECT_FALSE(access().isMoving()) << c.idle;
    EXPECT_EQ(hero().placeType, c.place);
    EXPECT_EQ(access().landingPosition(), c.end);
    EXPECT_EQ(hero().transform().position(), c.end);
    EXPECT_EQ(hero().CurrentAnimationState, c.idle);
    Engine::DestroyImmediate(&hero().gameObject());
  }
}

}  // namespace
