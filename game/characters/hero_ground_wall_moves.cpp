// The move sequences that start from the ground and from a wall.
#include <cmath>

#include "engine/tasks/delay_wait.h"
#include "engine/tween/tweens.h"
#include "game/characters/hero.h"

namespace Characters {
namespace {

constexpr float StateTransition = 0.25f;
constexpr float TwoRopeDistance = 1.0f;
constexpr float TwoRopeSpread = 0.15f;
constexpr float SingleFlyStateDistance = 10.0f;
constexpr float HopLength = 1.5f;
constexpr float LeapDistance = 3.0f;
constexpr float InstantMoveTime = 0.01f;
constexpr float SameSurfaceJumpStretch = 1.75f;
constexpr float WallTiltDistance = 1.15f;

}  // namespace

// With a 1 s clip and a far target, the flight starts at 0.6 s and the first fly state follows at
// 1.0 s. A near target skips the ropes and their 0.15 s.
Engine::Task<> Hero::MoveFromGroundToCeil(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint) {
  _isMoving = true;
  Face(Facing::ToLowerOrEqualX, landingPoint);
  const float shootLength = GetAnimationClipLength("Ground Shoot To Ceil");
  ChangeAnimationState("Ground Shoot To Ceil", StateTransition);
  co_await Delay(0.45f * shootLength);
  const float distance = Engine::Vector3::Distance(transform().position(), landingPoint);
  if (distance >= TwoRopeDistance) {
    // The two ropes end 0.3 units apart in the z = 0 plane: a grapple point at x = 2 gives 1.85
    // and 2.15.
    if (spiderWebLeft) spiderWebLeft->Shoot(Engine::Vector3(grapplePoint.x - TwoRopeSpread, grapplePoint.y, 0.0f));
    RopeShot(spiderWebRight.get(), Engine::Vector3(grapplePoint.x + TwoRopeSpread, grapplePoint.y, 0.0f));
    co_await Delay(0.15f * shootLength);
  }
  const float moveTime = GetMoveTime(landingPoint);
  // The short-flight branch below may slow the animator, so the landing puts its speed back to 1.
  FlightTween(landingPoint, moveTime, Completion::Landing, [this] {
    if (Animator) Animator->SetSpeed(1.0f);
    ClearSpiderWebs();
  });
  co_await Delay(0.4f * shootLength);
  // A short flight can end during the wait, and a fly state set now would replace the landing
  // animation.
  if (!_isMoving) co_return;
  const std::string firstFly = "Fly From Ground To Ceil 1";
  if (distance <= SingleFlyStateDistance) {
    const float clip = GetAnimationClipLength(firstFly);
    const float remain = moveTime - 0.4f * shootLength;
    // A clip shorter than the rest of the flight is slowed to fill it: 0.2 s of clip over 0.4 s
    // plays at half speed. The comparison also keeps a zero or negative rest out of the division,
    // as a clip length is not below zero.
    if (clip < remain && Animator) Animator->SetSpeed(clip / remain);
    ChangeAnimationState(firstFly, StateTransition);
    co_return;
  }
  // On flights over 10 units the first state plays out before the second, which is entered if the
  // hero has not landed by then.
  co_await ChangeAndWaitAnimationState(firstFly, StateTransition);
  if (_isMoving) ChangeAnimationState("Fly From Ground To Ceil 2", StateTransition);
}

Engine::Task<> Hero::MoveFromGroundToWall(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint) {
  _isMoving = true;
  Face(Facing::ToLowerOrEqualX, landingPoint);
  const float shootLength = GetAnimationClipLength("Ground Shoot To Wall");
  ChangeAnimationState("Ground Shoot To Wall", StateTransition);
  float waited = co_await Delay(0.25f * shootLength);
  const Engine::Vector3 position = transform().position();
  // The hop heads for the grapple point, not the landing point, and is 1.5 units long.
  const Engine::Vector3 hopPoint = position + (grapplePoint - position).normalized() * HopLength;
  float moveTime = GetMoveTime(landingPoint);
  // A landing point no farther than the hop is flown to directly, without a rope, using the time
  // computed above.
  if (Engine::Vector3::Distance(position, hopPoint) < Engine::Vector3::Distance(position, landingPoint)) {
    // The hop is timed for half the clip but is cut after 0.25 + 0.2 = 0.45 of it, at about nine
    // tenths of the way, so the hero passes into the flight without stopping.
    _tweener = Engine::Tweens::Move(transform(), hopPoint, 0.5f * shootLength).SetEase(Engine::Ease::Linear);
    waited += co_await Delay(0.25f * shootLength);
    RopeShot(spiderWebRight.get(), grapplePoint);
    waited += co_await Delay(0.2f * shootLength);
    // The time counts from the hop's end: 5 units from there at speed 10 give 0.5 s.
    moveTime = Engine::Vector3::Distance(hopPoint, landingPoint) / speed;
    // The hop must end before the flight takes over `_tweener`; otherwise two tweens would move
    // the same transform.
    _tweener.Kill();
  }
  FlightTween(landingPoint, moveTime, Completion::Landing, [this] { ClearSpiderWebs(); });
  // A missing clip has length 0, so nothing follows the flight in that case.
  if (shootLength <= waited) co_return;
  const std::string flyState = "Fly From Ground To Wall";
  const std::string beforeState = "Before Wall Landing From Ground";
  co_await FlightTail(shootLength - waited, moveTime, flyState, beforeState);
}

// A jump too short to tween lands at once and ends as any jump does, so the hero does not
// stay counted as moving on a surface it has not committed.
Engine::Task<> Hero::MoveFromGroundToGround(Engine::Vector3 landingPoint) {
  // A leap of 3 units or more borrows the air attack. The target type must be set first because
  // `AttackFromAir` builds its state names from it.
  if (Engine::Vector3::Distance(transform().position(), landingPoint) >= LeapDistance) {
    _targetPlaceType = Korvo::PlaceType::Ground;
    placeType = Korvo::PlaceType::Air;
    co_await AttackFromAir(landingPoint, landingPoint);
    co_return;
  }
  _isMoving = true;
  Face(Facing::ToLowerOrEqualX, landingPoint);
  const float jumpLength = GetAnimationClipLength("Ground Jump To Ground");
  const float moveTime = GetMoveTime(landingPoint);
  // Leaving here also keeps a near-zero duration out of the animator speed below.
  if (moveTime <= InstantMoveTime) {
    transform().SetPosition(landingPoint);
    RunCompletion({});
    co_return;
  }
  // A jump on the same surface is stretched: 2 units at speed 10 take 0.35 s instead of 0.2 s.
  const float duration = _targetLandingCollider == _landingCollider ? SameSurfaceJumpStretch * moveTime : moveTime;
  // The speed fits the clip to the jump, so 0.7 s of clip over 0.35 s plays at double speed. The
  // completion callback sets it back to 1.
  if (Animator) Animator->SetSpeed(jumpLength / duration);
  ChangeAnimationState("Ground Jump To Ground", StateTransition);
  FlightTween(landingPoint, duration, Completion::Run, [this] {
    if (Animator) Animator->SetSpeed(1.0f);
  });
}

Engine::Task<> Hero::MoveFromWallToGround(Engine::Vector3 grapplePoint) {
  const Engine::Vector3 landingPoint = GetLandingPointInGround(grapplePoint);
  if (std::abs(grapplePoint.x - transform().position().x) >= WallTiltDistance)
    co_await MoveTiltFromWallToGround(grapplePoint, landingPoint);
  else
    co_await MoveStraightFromWallToGround(landingPoint);
}

// The facing is kept, and the fly state waits for the second half of the opening clip.
// `MoveDownFromCurrentWall` uses this sequence too.
Engine::Task<> Hero::MoveStraightFromWallToGround(Engine::Vector3 landingPoint) {
  return RunFlight({.opening = "Fall Straight From Wall To Ground",
                      .firstWait = 0.5f,
                      .flyState = "Fly Straight From Wall To Ground"},
                     landingPoint, landingPoint);
}

// The ropes are pulled in when the flight starts and again on landing.
Engine::Task<> Hero::MoveTiltFromWallToGround(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint) {
  return RunFlight({.opening = "Wall Shoot To Ground",
                      .firstWait = 0.25f,
                      .rope = Hand::Right,
                      .clearWebsOnFlight = true,
                      .flyState = "Fly From Wall To Ground",
                      .beforeState = "Before Ground Landing From Wall",
                      .clearWebsOnLanding = true},
                     grapplePoint, landingPoint);
}

// This course turns the opposite way from the ground and ceiling moves, and its fly state starts
// with the flight instead of after the rest of the opening.
Engine::Task<> Hero::MoveFromWallToCeil(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint) {
  return RunFlight({.facing = Facing::ToHigherOrEqualX,
                      .opening = "Wall Shoot To Ceil",
                      .firstWait = 0.25f,
                      .rope = Hand::Right,
                      .flyState = "Fly From Wall To Ceil",
                      .flyAtOnce = true,
                      .clearWebsOnLanding = true},
                     grapplePoint, landingPoint);
}

Engine::Task<> Hero::MoveFromWallToWall(Engine::Vector3 grapplePoint) {
  const Engine::Vector3 landingPoint = GetLandingPointInWall(grapplePoint);
  // The order of the tests matters: the across test comes first, then a different collider is
  // reached through the air, and just the hero's own wall is left for the height test. Equal
  // height counts as down.
  if (FacesAnotherWall(landingPoint)) {
    co_await MoveFromWallToAnotherWall(grapplePoint, landingPoint);
  } else if (_targetLandingCollider != _landingCollider) {
    placeType = Korvo::PlaceType::Air;
    co_await MoveFromAir(grapplePoint, landingPoint, _targetPlaceType);
  } else if (landingPoint.y > transform().position().y) {
    co_await MoveUpFromCurrentWall(landingPoint);
  } else {
    co_await MoveDownFromCurrentWall(landingPoint);
  }
}

// The hero keeps its facing during the flight and turns about on landing, as the new wall is on
// its other side.
Engine::Task<> Hero::MoveFromWallToAnotherWall(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint) {
  return RunFlight({.opening = "Wall Shoot To Wall",
                      .firstWait = 0.15f,
                      .rope = Hand::Right,
                      .flyState = "Fly From Wall To Wall",
                      .beforeState = "Before Wall Landing From Wall",
                      .flipOnLanding = true,
                      .clearWebsOnLanding = true},
                     grapplePoint, landingPoint);
}

Engine::Task<> Hero::MoveUpFromCurrentWall(Engine::Vector3 landingPoint) {
  _isMoving = true;
  ChangeAnimationState("Wall Run Up To Wall", StateTransition);
  // Running up takes twice the flight time, so 4 units at speed 10 take 0.8 s.
  FlightTween(landingPoint, 2.0f * GetMoveTime(landingPoint), Completion::Run);
  co_return;
}

Engine::Task<> Hero::MoveDownFromCurrentWall(Engine::Vector3 landingPoint) {
  // Going down is a fall, not a run, and it ends at the given wall point although its states are
  // named for the ground.
  co_await MoveStraightFromWallToGround(landingPoint);
}

}  // namespace Characters
