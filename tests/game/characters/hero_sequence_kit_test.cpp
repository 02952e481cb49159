/*
 * Checks the pieces that the hero's moves are built from: the pose before a landing, the landing
 * itself, facing, move time, cancellable delays, and moves run without animation clips. The
 * fixture places a hero at the origin and cancels once, so each test starts on a fresh
 * cancellation source. Tests start a task, let game time run and then read the recorded state
 * changes or the hero's own fields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object_functions.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "hero_sequence_fixture.h"

namespace {

using Engine::Vector3;
using Korvo::PlaceType;

class HeroKitTest : public Testing::HeroSequenceTest {
 protected:
  HeroKitTest() {
    PlaceHero(Vector3(0, 0, 0));
    access().Cancel();
  }
};

// "Before Wall Landing From Air" is 0.3 s long: it starts one clip before the flight's end, or
// half a clip when the flight is shorter than that, and not at all below half a clip.
TEST_F(HeroKitTest, TheBeforeLandingStateEndsWithTheFlight) {
  struct Case {
    float remain;
    float startsAt;  // -1: never
  };
  // With the 0.3 s clip, 0.5 gives 0.5 - 0.3 = 0.2, and 0.25 gives 0.25 - 0.15 = 0.1. A flight of
  // exactly half a clip, 0.15, already counts as too short.
  for (const Case& c : {Case{0.5f, 0.2f}, Case{0.25f, 0.1f}, Case{0.15f, -1}, Case{0.1f, -1}}) {
    // Leaves the landing state of the round before; otherwise BeginRecording would note it at time
    // 0 and TimeOf would find it there.
    hero().ChangeAnimationState("Wall Idle", 0);
    BeginRecording();
    hero().BeforeLanding("Before Wall Landing From Air", c.remain).Forget();
    Record(0.6f);
    const float at = TimeOf("Before Wall Landing From Air");
    if (c.startsAt < 0) EXPECT_LT(at, 0.0f) << c.remain;
    else EXPECT_NEAR(at, c.startsAt, 1.5f / 60.0f) << c.remain;
  }
}

TEST_F(HeroKitTest, TheLandingCommitsAtOnceAndACancelStopsOnlyTheStates) {
  Engine::BoxCollider* wall = Block(Vector3(5, 5, 0), Vector3(2, 10, 1));
  hero().transform().SetPosition(Vector3(3.78f, 2, 0));
  access().targetPlaceType() = PlaceType::Wall;
  // LandingAndIdle takes no arguments, so the wall has to reach it through the state this shot
  // leaves in the hero. The cancel on the next line ends the move itself.
  hero().MoveOrAttack(HitAt(wall, Vector3(4, 2.25f, 0))).Forget();
  access().Cancel();
  BeginRecording();
  const std::size_t soundsBefore = Sounds().size();
  hero().LandingAndIdle().Forget();
  Note();
  // No frame has run since the call, so this holds only if the landing is committed before the
  // task's first wait.
  EXPECT_EQ(hero().placeType, PlaceType::Wall);
  EXPECT_EQ(access().landingCollider().get(), wall);
  EXPECT_EQ(access().landingPosition(), Vector3(3.78f, 2, 0));
  EXPECT_EQ(hero().CurrentAnimationState, "Wall Landing");
  Step();
  EXPECT_EQ(Sounds().size(), soundsBefore + 1) << "the landing sound";
  // Together with the single Step this stays inside the 0.3 s landing state, so the cancel comes
  // before the idle state is due.
  Record(0.2f);
  access().Cancel();
  Record(1.0f);
  EXPECT_LT(TimeOf("Wall Idle"), 0.0f) << "cancelled in the landing state";
  EXPECT_EQ(hero().placeType, PlaceType::Wall);
}

TEST_F(HeroKitTest, FlipFacesLeftOrRightAndTheMoveTimeFollowsTheSpeed) {
  hero().Flip(true);
  EXPECT_TRUE(access().flip());
  EXPECT_NEAR(hero().transform().forward().x, -1.0f, 1e-5f);
  hero().Flip(false);
  EXPECT_NEAR(hero().transform().forward().x, 1.0f, 1e-5f);
  hero().speed = 4;
  // The hero stands at the origin: the distance to (3, 4, 0) is 5, and 5 / 4 = 1.25 s.
  EXPECT_FLOAT_EQ(hero().GetMoveTime(Vector3(3, 4, 0)), 1.25f);
  EXPECT_FLOAT_EQ(hero().GetAnimationClipLength("Wall Shoot To Wall"), 0.5f);
  EXPECT_FLOAT_EQ(hero().GetAnimationClipLength("No Such State"), 0.0f);
}

TEST_F(HeroKitTest, ADelayEndsAsCancelledWithTheSourceItStartedOn) {
  Testing::TaskOutcome first;
  // The hero is passed as a parameter and not captured: the lambda object dies with this
  // statement, while the coroutine keeps its parameters until it ends.
  Testing::Watch([](Characters::Hero& h) -> Engine::Task<> { co_await h.Delay(0.5f); }(hero()), first).Forget();
  runtime().RunFor(0.2f);
  access().Cancel();
  Testing::TaskOutcome second;
  Testing::Watch([](Characters::Hero& h) -> Engine::Task<> { co_await h.Delay(0.1f); }(hero()), second).Forget();
  runtime().RunFor(0.5f);
  EXPECT_TRUE(first.cancelled);
  EXPECT_TRUE(second.done) << "the new source is not cancelled";
}

}  // namespace

namespace {

// Without clips every wait is 0 and no state plays, but every move still flies and lands.
TEST_F(HeroKitTest, WithoutClipsTheMovesStillFlyAndLand) {
  struct Case {
    const char* name;
    Korvo::PlaceType place;
    Korvo::PlaceType target;
    std::function<Engine::Task<>(Characters::Hero&)> start;
    Vector3 end;
  };
  const std::vector<Case> cases = {
      {"GroundToWall", PlaceType::Ground, PlaceType::Wall,
       [](Characters::Hero& h) { return h.MoveFromGroundToWall({6, 2, 0}, {5.78f, 1.75f, 0}); }, {5.78f, 1.75f, 0}},
      {"CeilToWall", PlaceType::Ceil, PlaceType::Wall,
       [](Characters::Hero& h) { return h.MoveFromCeilToWall({3.78f, -1, 0}); }, {3.78f, -1, 0}},
      {"FromAir", PlaceType::Air, PlaceType::Ground,
       [](Characters::Hero& h) { return h.MoveFromAir({-3, 0, 0}, {-3, 0, 0}, PlaceType::Wall); }, {-3, 0, 0}},
  };
  for (const Case& c : cases) {
    PlaceHero(Vector3(0, 0, 0));
    // With no controller there are no clips to measure, so the clip lengths the moves wait for
    // come out as 0.
    hero().Animator->SetRuntimeAnimatorController(nullptr);
    hero().placeType = c.place;
    access().targetPlaceType() = c.target;
    access().Cancel();
    const std::string before = hero().CurrentAnimationState;
    c.start(hero()).Forget();
    runtime().RunFor(2.0f);
    EXPECT_EQ(hero().transform().position(), c.end) << c.name;
    EXPECT_EQ(hero().placeType, c.target) << c.name;
    EXPECT_FALSE(access().isMoving()) << c.name;
    EXPECT_EQ(hero().CurrentAnimationState, before) << "no state changes without clips: " << c.name;
    Engine::DestroyImmediate(&hero().gameObject());
  }
}

}  // namespace
