/*
 * Runs the hero's move and attack sequences one at a time and compares what they play with tables
 * of expected states and times. Each table row names a start, a task to run and its expected
 * outcome; SetUpCase builds the start, and the two parameterized tests run every row, once to the
 * end and once per later state with a cancel just before it. Recording uses a fine clock, and
 * RecordRopes also notes which webs were seen shooting. A separate fixture at the end covers
 * restarted poses and the facing of shots made in mid-air.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object_functions.h"
#include "hero_sequence_fixture.h"

namespace {

using Characters::Hero;
using Engine::Vector3;
using Korvo::PlaceType;

enum class Rope { None, Left, Right, Both };

// One sequence run from a place: the states it plays at their moments of game time, the rope
// it shoots and the place it ends on.
struct SequenceCase {
  const char* name;
  Vector3 hero;
  PlaceType place;
  // Set by hand in SetUpCase, since the sequences are called directly here; it is also the place
  // the hero must end on.
  PlaceType target;
  // Takes the hero as an argument because the row is built before any hero is spawned.
  std::function<Engine::Task<>(Hero&)> start;
  // In playing order, counted from the start of the sequence, so the first is at 0. States left
  // out of the list may still play; `absent` is there to forbid them.
  std::vector<std::pair<std::string, float>> states;
  Rope rope;
  // Whether the facing changes after the sequence has started; a turn made by the start itself
  // does not count.
  bool turnsOnLanding = false;
  std::vector<std::string> absent = {};  // states it must not play
};

// The clock steps in frames of a tenth of a game frame, so that each state is seen within half a
// game frame of its moment even after several waits in a row (0.1 s is told from 0.11 s).
constexpr float FineFrame = 1.0f / 600.0f;
// About 0.0083 s, which also covers the rounding in the tables: a landing worked out at 0.5415 s
// is listed as 0.54.
constexpr float Tolerance = 0.5f / 60.0f;

class SequenceTest : public Testing::HeroSequenceTest, public ::testing::WithParamInterface<SequenceCase> {
 protected:
  void SetUpCase(const SequenceCase& c) {
    PlaceHero(c.hero);
    // Placed before the recording begins, so the state noted at time 0 belongs to the hero before
    // its sequence; the sequence's first state follows as a second entry.
    hero().placeType = c.place;
    access().targetPlaceType() = c.target;
    access().Cancel();  // a fresh cancellation source, as a shot makes one
    BeginRecording();
  }
  // Does what Record does on the fine clock and also looks at both webs after each frame. A web
  // shoots for only part of a sequence, so a single look at the end would miss it.
  void RecordRopes(float seconds) {
    const float end = Engine::Time::time() + seconds;
    while (Engine::Time::time() < end - 1e-6f) {
      Step(FineFrame);
      Note();
      // Latched: once seen shooting, a side stays marked for the rest of the test.
      left_ = left_ || hero().spiderWebLeft->IsShooting();
      right_ = right_ || hero().spiderWebRight->IsShooting();
    }
  }
  Rope RopesSeen() const {
    if (left_ && right_) return Rope::Both;
    if (left_) return Rope::Left;
    return right_ ? Rope::Right : Rope::None;
  }

 private:
  bool left_ = false;
  bool right_ = false;
};

// Expected states are matched in order against the recording, and then the end is checked: the
// task is done, the hero is on its target place, both webs are off and the animator runs at normal
// speed again.
TEST_P(SequenceTest, PlaysItsStatesOnTimeShootsItsRopeAndLands) {
  const SequenceCase& c = GetParam();
  SetUpCase(c);
  Testing::TaskOutcome outcome;
  Testing::Watch(c.start(hero()), outcome).Forget();
  // The start runs up to its first wait at once, so the first state is noted here at time 0,
  // before any frame passes.
  Note();
  // Read after the start, so that a turn made as the sequence begins is not taken for the turn on
  // landing.
  const bool flipBefore = access().flip();
  // Well past the last listed moment, 1.494 s, so the sequence has ended before the checks below.
  RecordRopes(3.0f);
  // Index after the last match. The search for each state begins there, so states found in the
  // wrong order fail, while unlisted ones in between, such as the hero's earlier state, are passed
  // over.
  std::size_t from = 0;
  for (const auto& [state, at] : c.states) {
    bool found = false;
    for (std::size_t i = from; i < changes().size() && !found; ++i) {
      if (changes()[i].state != state) continue;
      EXPECT_NEAR(changes()[i].time, at, Tolerance) << state;
      from = i + 1;
      found = true;
    }
    EXPECT_TRUE(found) << state << " in " << ::testing::PrintToString(States());
  }
  const std::vector<std::string> played = States();
  for (const std::string& state : c.absent)
    EXPECT_EQ(std::find(played.begin(), played.end(), state), played.end()) << state;
  EXPECT_EQ(RopesSeen(), c.rope);
  EXPECT_TRUE(outcome.done);
  EXPECT_FALSE(access().isMoving());
  EXPECT_EQ(hero().placeType, c.target);
  EXPECT_FALSE(hero().spiderWebLeft->IsShooting());
  EXPECT_FALSE(hero().spiderWebRight->IsShooting());
  EXPECT_FLOAT_EQ(hero().Animator->speed(), 1.0f);
  // The two flags differ exactly when the hero has turned since the start.
  EXPECT_EQ(access().flip() != flipBefore, c.turnsOnLanding);
}

// Cancelled just before each of its later states, a sequence plays none of them and the hero
// stays where the cancel found it.
TEST_P(SequenceTest, ACancelAtAnyWaitEndsItSilently) {
  const SequenceCase& c = GetParam();
  // Starts at 1 because the first state plays at the start itself, with no wait before it to
  // cancel. A row with four states gives three rounds, each on a new hero.
  for (std::size_t cut = 1; cut < c.states.size(); ++cut) {
    if (cut > 1) Engine::DestroyImmediate(&hero().gameObject());
    SetUpCase(c);
    c.start(hero()).Forget();
    // Stops half a game frame before the state is due; for one listed at 0.125 s the cancel comes
    // at about 0.117 s.
    Record(c.states[cut].second - Tolerance, FineFrame);
    const Vector3 at = hero().transform().position();
    access().Cancel();
    // Clears the states played before the cut. The one still current is noted again, which is why
    // the check below begins at `cut` and not before it.
    BeginRecording();
    Record(2.0f);
    const std::vector<std::string> after = States();
    for (std::size_t later = cut; later < c.states.size(); ++later)
      EXPECT_EQ(std::find(after.begin(), after.end(), c.states[later].first), after.end())
          << c.states[later].first << " after a cancel before it";
    // Compared after two more seconds, so a flight that went on after the cancel would show as a
    // changed position.
    EXPECT_EQ(hero().transform().position(), at);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, SequenceTest,
    ::testing::Values(
        SequenceCase{"GroundToWall", {0, 0, 0}, PlaceType::Ground, PlaceType::Wall,
                     [](Hero& h) { return h.AttackFromGroundToWall({4, 2, 0}, {3.78f, 1.75f, 0}); },
                     {{"Ground Shoot To Wall", 0}, {"Attack From Ground To Wall", 0.125f}, {"Wall Landing", 0.54f}, {"Wall Idle", 0.84f}},
                     Rope::Right},
        SequenceCase{"GroundToWallNear", {0, 0, 0}, PlaceType::Ground, PlaceType::Wall,
                     [](Hero& h) { return h.AttackFromGroundToWall({1.22f, 1.25f, 0}, {1, 1, 0}); },
                     {{"Ground Shoot To Wall", 0}, {"Attack From Ground To Wall", 0.125f}, {"Wall Landing", 0.27f}},
                     Rope::None},
        SequenceCase{"WallToAnotherWall", {0, 0, 0}, PlaceType::Wall, PlaceType::Wall,
                     [](Hero& h) { return h.AttackFromWallToAnotherWall({-4, 2, 0}, {-3.78f, 1.75f, 0}); },
                     {{"Wall Shoot To Wall", 0}, {"Attack From Wall To Wall", 0.1f}, {"Wall Landing", 0.52f}},
                     Rope::Right, true},
        SequenceCase{"TiltFromWallToGround", {0, 3, 0}, PlaceType::Wall, PlaceType::Ground,
                     [](Hero& h) { return h.AttackTiltFromWallToGround({-4, 0, 0}, {-4, 0, 0}); },
                     {{"Wall Shoot To Ground", 0}, {"Attack Tilt From Wall To Ground", 0.125f}, {"Ground Landing", 0.625f}},
                     Rope::Right},
        SequenceCase{"StraightFromWallToGround", {0, 3, 0}, PlaceType::Wall, PlaceType::Ground,
                     [](Hero& h) { return h.AttackStraightFromWallToGround({0, 0, 0}); },
                     {{"Fall Straight From Wall To Ground", 0}, {"Attack Straight From Wall To Ground", 0.25f},
                      {"Ground Landing", 0.55f}},
                     Rope::None},
        SequenceCase{"TiltFromCeilToGround", {0, 4, 0}, PlaceType::Ceil, PlaceType::Ground,
                     [](Hero& h) { return h.AttackTiltFromCeilToGround({-3, 0, 0}); },
                     {{"Fall Tilt From Ceil To Ground", 0}, {"Attack Tilt From Ceil To Ground", 0.15f}, {"Ground Landing", 0.65f}},
                     Rope::None},
        SequenceCase{"StraightFromCeilToGround", {0, 4, 0}, PlaceType::Ceil, PlaceType::Ground,
                     [](Hero& h) { return h.AttackStraightFromCeilToGround({0, 0, 0}); },
                     {{"Fall Straight From Ceil To Ground", 0}, {"Attack Straight From Ceil To Ground", 0.15f},
                      {"Ground Landing", 0.55f}},
                     Rope::None},
        SequenceCase{"FromAirToGroundShootsNoRope", {0, 4, 0}, PlaceType::Air, PlaceType::Ground,
                     [](Hero& h) { return h.AttackFromAir({-4, 0, 0}, {-4, 0, 0}); },
                     {{"Air Shoot To Ground", 0}, {"Attack From Air To Ground", 0.12f}, {"Ground Landing", 0.69f}},
                     Rope::None},
        SequenceCase{"FromAirToWall", {0, 0, 0}, PlaceType::Air, PlaceType::Wall,
                     [](Hero& h) { return h.AttackFromAir({4, 2, 0}, {3.78f, 1.75f, 0}); },
                     {{"Air Shoot To Wall", 0}, {"Attack From Air To Wall", 0.12f}, {"Wall Landing", 0.54f}},
                     Rope::Left}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

INSTANTIATE_TEST_SUITE_P(
    GroundAndWallMoves, SequenceTest,
    ::testing::Values(
        SequenceCase{"WallToAnotherWall", {0, 0, 0}, PlaceType::Wall, PlaceType::Wall,
                     [](Hero& h) { return h.MoveFromWallToAnotherWall({-10, 2, 0}, {-9.78f, 1.75f, 0}); },
                     {{"Wall Shoot To Wall", 0}, {"Fly From Wall To Wall", 0.5f}, {"Before Wall Landing From Wall", 0.894f},
                      {"Wall Landing", 1.194f}, {"Wall Idle", 1.494f}},
                     Rope::Right, true},
        SequenceCase{"TiltFromWallToGround", {0, 3, 0}, PlaceType::Wall, PlaceType::Ground,
                     [](Hero& h) { return h.MoveTiltFromWallToGround({-6, 0, 0}, {-6, 0, 0}); },
                     {{"Wall Shoot To Ground", 0}, {"Fly From Wall To Ground", 0.5f},
                      {"Before Ground Landing From Wall", 0.621f}, {"Ground Landing", 0.921f}},
                     Rope::Right},
        SequenceCase{"WallToCeil", {0, 0, 0}, PlaceType::Wall, PlaceType::Ceil,
                     [](Hero& h) { return h.MoveFromWallToCeil({3, 4, 0}, {3, 3.4f, 0}); },
                     {{"Wall Shoot To Ceil", 0}, {"Fly From Wall To Ceil", 0.25f}, {"Ceil Landing", 0.704f},
                      {"Ceil Idle", 1.004f}},
                     Rope::Right},
        SequenceCase{"StraightFromWallToGround", {0, 3, 0}, PlaceType::Wall, PlaceType::Ground,
                     [](Hero& h) { return h.MoveStraightFromWallToGround({0, 0, 0}); },
                     {{"Fall Straight From Wall To Ground", 0}, {"Fly Straight From Wall To Ground", 0.5f},
                      {"Ground Landing", 0.55f}},
                     Rope::None},
        SequenceCase{"GroundToCeilOnTwoRopes", {0, 0, 0}, PlaceType::Ground, PlaceType::Ceil,
                     [](Hero& h) { return h.MoveFromGroundToCeil({2, 4, 0}, {2, 3.4f, 0}); },
                     {{"Ground Shoot To Ceil", 0}, {"Fly From Ground To Ceil 1", 0.5f}, {"Ceil Landing", 0.695f}},
                     Rope::Both},
        SequenceCase{"GroundToCeilBeyondTen", {0, 0, 0}, PlaceType::Ground, PlaceType::Ceil,
                     [](Hero& h) { return h.MoveFromGroundToCeil({2, 12, 0}, {2, 11.4f, 0}); },
                     {{"Ground Shoot To Ceil", 0}, {"Fly From Ground To Ceil 1", 0.5f},
                      {"Fly From Ground To Ceil 2", 0.9f}, {"Ceil Landing", 1.457f}},
                     Rope::Both},
        SequenceCase{"GroundToCeilAtOneShootsBothRopes", {0, 0, 0}, PlaceType::Ground, PlaceType::Ceil,
                     [](Hero& h) { return h.MoveFromGroundToCeil({0, 1.6f, 0}, {0, 1, 0}); },
                     {{"Ground Shoot To Ceil", 0}, {"Ceil Landing", 0.4f}}, Rope::Both, false,
                     {"Fly From Ground To Ceil 1"}},
        SequenceCase{"GroundToCeilJustUnderOneShootsNone", {0, 0, 0}, PlaceType::Ground, PlaceType::Ceil,
                     [](Hero& h) { return h.MoveFromGroundToCeil({0, 1.59f, 0}, {0, 0.99f, 0}); },
                     {{"Ground Shoot To Ceil", 0}, {"Ceil Landing", 0.324f}}, Rope::None},
        SequenceCase{"GroundToCeilAtTenPlaysOneFlightState", {0, 0, 0}, PlaceType::Ground, PlaceType::Ceil,
                     [](Hero& h) { return h.MoveFromGroundToCeil({0, 10.6f, 0}, {0, 10, 0}); },
                     {{"Ground Shoot To Ceil", 0}, {"Fly From Ground To Ceil 1", 0.5f}, {"Ceil Landing", 1.3f}},
                     Rope::Both, false, {"Fly From Ground To Ceil 2"}},
        SequenceCase{"GroundToWallAtOneAndAHalfHopsNot", {0, 0, 0}, PlaceType::Ground, PlaceType::Wall,
                     [](Hero& h) { return h.MoveFromGroundToWall({1.72f, 0, 0}, {1.5f, 0, 0}); },
                     {{"Ground Shoot To Wall", 0}, {"Wall Landing", 0.275f}}, Rope::None, false,
                     {"Fly From Ground To Wall"}},
        SequenceCase{"GroundToWallWithAHop", {0, 0, 0}, PlaceType::Ground, PlaceType::Wall,
                     [](Hero& h) { return h.MoveFromGroundToWall({6, 2, 0}, {5.78f, 1.75f, 0}); },
                     {{"Ground Shoot To Wall", 0}, {"Fly From Ground To Wall", 0.5f}, {"Wall Landing", 0.8f}},
                     Rope::Right},
        SequenceCase{"GroundJumpAlongItsSurface", {0, 0, 0}, PlaceType::Ground, PlaceType::Ground,
                     [](Hero& h) { return h.MoveFromGroundToGround({2, 0, 0}); },
                     {{"Ground Jump To Ground", 0}, {"Ground Idle", 0.35f}}, Rope::None},
        SequenceCase{"RunUpTheWall", {0, 0, 0}, PlaceType::Wall, PlaceType::Wall,
                     [](Hero& h) { return h.MoveUpFromCurrentWall({0, 2, 0}); },
                     {{"Wall Run Up To Wall", 0}, {"Wall Idle", 0.4f}}, Rope::None}),
    [](const auto& info) { return std::string(info.param.name); });

// FromAirToGround shows the half-clip rule: 5.66 units take 0.566 s and the landing is at 0.666 s,
// so when the flying state starts at 0.4 s only 0.266 s remain. That is less than the 0.3 s clip,
// so the state before landing starts 0.15 s ahead, at 0.516 s. The two rows from the air to a wall
// differ only in the last argument: the same 0.385 s flight lands at 0.485 s when that kind
// differs from the target and at 0.435 s when it matches, one 0.05 s wait less.
INSTANTIATE_TEST_SUITE_P(
    CeilAndAirMoves, SequenceTest,
    ::testing::Values(
        SequenceCase{"TiltFromCeilToGround", {0, 4, 0}, PlaceType::Ceil, PlaceType::Ground,
                     [](Hero& h) { return h.MoveTiltFromCeilToGround({-8, 0, 0}); },
                     {{"Fall Tilt From Ceil To Ground", 0}, {"Fly Tilt From Ceil To Ground", 0.5f},
                      {"Before Ground Landing From Ceil", 0.744f}, {"Ground Landing", 1.044f}},
                     Rope::None},
        SequenceCase{"StraightFromCeilToGround", {0, 4, 0}, PlaceType::Ceil, PlaceType::Ground,
                     [](Hero& h) { return h.MoveStraightFromCeilToGround({0, 0, 0}); },
                     {{"Fall Straight From Ceil To Ground", 0}, {"Fly Straight From Ceil To Ground", 0.5f},
                      {"Ground Landing", 0.55f}},
                     Rope::None},
        SequenceCase{"CeilToWall", {0, 4, 0}, PlaceType::Ceil, PlaceType::Wall,
                     [](Hero& h) { return h.MoveFromCeilToWall({5.78f, 1.75f, 0}); },
                     {{"Fall From Ceil To Wall", 0}, {"Fly From Ceil To Wall", 0.5f},
                      {"Before Wall Landing From Ceil", 0.63f}, {"Wall Landing", 0.78f}},
                     Rope::None},
        SequenceCase{"RunAlongTheCeiling", {0, 3.4f, 0}, PlaceType::Ceil, PlaceType::Ceil,
                     [](Hero& h) { return h.MoveFromCeilToCeil({2, 4, 0}, {2, 3.4f, 0}); },
                     {{"Ceil Run To Ceil", 0}, {"Ceil Idle", 0.4f}}, Rope::None},
        SequenceCase{"FromAirToAnotherKindWaitsTwice", {0, 2, 0}, PlaceType::Air, PlaceType::Wall,
                     [](Hero& h) { return h.MoveFromAir({4, 3, 0}, {3.78f, 2.75f, 0}, PlaceType::Ground); },
                     {{"Air Shoot To Wall", 0}, {"Fly From Air To Wall", 0.4f}, {"Wall Landing", 0.485f}},
                     Rope::Left},
        SequenceCase{"FromAirToTheSameKindWaitsOnce", {0, 2, 0}, PlaceType::Air, PlaceType::Wall,
                     [](Hero& h) { return h.MoveFromAir({4, 3, 0}, {3.78f, 2.75f, 0}, PlaceType::Wall); },
                     {{"Air Shoot To Wall", 0}, {"Fly From Air To Wall", 0.4f}, {"Wall Landing", 0.435f}},
                     Rope::Left},
        SequenceCase{"FromAirToGround", {0, 4, 0}, PlaceType::Air, PlaceType::Ground,
                     [](Hero& h) { return h.MoveFromAir({-4, 0, 0}, {-4, 0, 0}, PlaceType::Wall); },
                     {{"Air Shoot To Ground", 0}, {"Fly From Air To Ground", 0.4f},
                      {"Before Ground Landing From Air", 0.516f}, {"Ground Landing", 0.666f}},
                     Rope::Left},
        SequenceCase{"AfterAKnockBack", {0, 0, 0}, PlaceType::Air, PlaceType::Wall,
                     [](Hero& h) { return h.MoveFromAirAfterRepel({3, 0, 0}); },
                     {{"Repel By Shield", 0}, {"Wall Landing", 0.3f}, {"Wall Idle", 0.6f}}, Rope::None}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Starts with no hero, because a test may need a new one each round; PlaceInTheAir must run before
// hero() or access() is used.
class AirMoveTest : public Testing::HeroSequenceTest {
 protected:
  void PlaceInTheAir() {
    PlaceHero({0, 2, 0});
    hero().placeType = PlaceType::Air;
    access().targetPlaceType() = PlaceType::Wall;
    access().Cancel();
  }
};

// A second shot in mid-air, and a second knock-back, play their pose again from its first frame.
TEST_F(AirMoveTest, ARedirectAndASecondKnockBackRestartTheirPose) {
  struct Case {
    const char* name;
    std::string state;
    std::function<Engine::Task<>(Hero&)> start;
  };
  const Case cases[] = {
      {"redirect", "Air Shoot To Wall",
       [](Hero& h) { return h.MoveFromAir({4, 3, 0}, {3.78f, 2.75f, 0}, PlaceType::Wall); }},
      {"knock-back", "Repel By Shield", [](Hero& h) { return h.MoveFromAirAfterRepel({3, 0, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceInTheAir();
    c.start(hero()).Forget();
    Record(0.1f);
    ASSERT_EQ(hero().CurrentAnimationState, c.state);
    // Proves that the pose has moved on before the second start; without this the zero expected
    // below could come from a pose that never advanced.
    ASSERT_GT(hero().Animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f);
    access().Cancel();
    c.start(hero()).Forget();
    // Asks the animator itself, with no frame in between. The state's name is the same before and
    // after, so only the time within the pose can show the restart.
    EXPECT_EQ(hero().Animator->currentStateName(), c.state);
    EXPECT_FLOAT_EQ(hero().Animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f) << "from its first frame";
    // Ends the action still waiting on this hero before the hero is destroyed.
    access().Cancel();
    Engine::DestroyImmediate(&hero().gameObject());
  }
}

// The facing from the air: a landing straight above or below keeps it, whichever it is.
TEST_F(AirMoveTest, TheFacingFromTheAirFollowsTheLandingsSide) {
  PlaceInTheAir();
  const struct {
    bool flip;
    float dx;  // landing x minus hero x
    bool facing;
  } cases[] = {{true, -2, true}, {true, 0, true}, {true, 2, false}, {false, -2, true}, {false, 0, false}, {false, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.flip ? "flipped" : "not flipped") + ", dx " + std::to_string(c.dx));
    hero().Flip(c.flip);
    // Ends the shot of the round before, so that one hero can serve all the rows.
    access().Cancel();
    const Vector3 at = hero().transform().position();
    hero().MoveFromAir(at + Vector3(c.dx, 3, 0), at + Vector3(c.dx, 2.5f, 0), PlaceType::Wall).Forget();
    // Read straight after the start with no Step, so the facing has to be settled before the
    // sequence first waits.
    EXPECT_EQ(access().flip(), c.facing);
  }
  access().Cancel();
}

}  // namespace
