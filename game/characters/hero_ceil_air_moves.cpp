// The move sequences that start from a ceiling, from mid-air and after a knock-back.
#include <cmath>

#include "game/characters/hero.h"

namespace Characters {
namespace {

constexpr float StateTransition = 0.25f;
constexpr float CeilTiltDistance = 2.0f;
constexpr float InstantMoveTime = 0.01f;

}  // namespace

Engine::Task<> Hero::MoveFromCeilToGround(Engine::Vector3 landingPoint) {
  // This is the same 2-unit split as in the attack from a ceiling, so a move and an attack to one
  // point choose the same kind of fall.
  if (std::abs(landingPoint.x - transform().position().x) >= CeilTiltDistance)
    co_await MoveTiltFromCeilToGround(landingPoint);
  else
    co_await MoveStraightFromCeilToGround(landingPoint);
}

// With a 1 s opening clip the flight starts after 0.3 s and the fly state follows 0.7 s later if
// the hero is still moving. There is no before-landing state for the straight fall.
Engine::Task<> Hero::MoveStraightFromCeilToGround(Engine::Vector3 landingPoint) {
  return RunFlight({.facing = Facing::ToLowerOrEqualX,
                      .opening = "Fall Straight From Ceil To Ground",
                      .firstWait = 0.3f,
                      .flyState = "Fly Straight From Ceil To Ground"},
                     landingPoint, landingPoint);
}

Engine::Task<> Hero::MoveTiltFromCeilToGround(Engine::Vector3 landingPoint) {
  return RunFlight({.facing = Facing::ToLowerOrEqualX,
                      .opening = "Fall Tilt From Ceil To Ground",
                      .firstWait = 0.3f,
                      .flyState = "Fly Tilt From Ceil To Ground",
                      .beforeState = "Before Ground Landing From Ceil"},
                     landingPoint, landingPoint);
}

// If the opening clip is missing its length is 0, and `tailNeedsOpening` then leaves out both the
// fly state and the before-landing state.
Engine::Task<> Hero::MoveFromCeilToWall(Engine::Vector3 landingPoint) {
  return RunFlight({.facing = Facing::ToLowerOrEqualX,
                      .opening = "Fall From Ceil To Wall",
                      .firstWait = 0.32f,
                      .flyState = "Fly From Ceil To Wall",
                      .beforeState = "Before Wall Landing From Ceil",
                      .tailNeedsOpening = true},
                     landingPoint, landingPoint);
}

// A run too short to tween ends at once as any run does: the place is committed and the hero
// is no longer counted as moving.
Engine::Task<> Hero::MoveFromCeilToCeil(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint) {
  // Another ceiling cannot be reached by running, so the hero counts as in the air and flies
  // there. Passing the current target type as the old one makes the two equal in `MoveFromAir`,
  // which skips its second wait.
  if (_targetLandingCollider != _landingCollider) {
    placeType = Korvo::PlaceType::Air;
    co_await MoveFromAir(grapplePoint, landingPoint, _targetPlaceType);
    co_return;
  }
  _isMoving = true;
  Face(Facing::ToLowerOrEqualX, landingPoint);
  // A run goes at half the flight speed: 3 units at speed 10 take 0.6 s instead of 0.3 s.
  const float runTime = 2.0f * GetMoveTime(landingPoint);
  if (runTime <= InstantMoveTime) {
    RunCompletion({});
    co_return;
  }
  ChangeAnimationState("Ceil Run To Ceil", StateTransition);
  FlightTween(landingPoint, runTime, Completion::Run);
}

Engine::Task<> Hero::MoveFromAir(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint,
                                 Korvo::PlaceType oldTargetPlaceType) {
  _isMoving = true;
  const float x = transform().position().x;
  // At equal x the present facing is kept, so a shot straight up or down does not turn the hero.
  Flip(_flip ? landingPoint.x <= x : landingPoint.x < x);
  const std::string target = PlaceName(_targetPlaceType);
  const std::string opening = "Air Shoot To " + target;
  const float shootLength = GetAnimationClipLength(opening);
  ChangeAnimationStateAcceptDuplicate(opening, StateTransition);
  // `waited` adds up what the delays return, so that the tail below starts from the time spent and
  // not from the planned fractions.
  float waited = co_await Delay(0.125f * shootLength);
  // The rope test must stay on the left of `&&`: it also shoots the rope, which has to happen even
  // when the target type is unchanged. With a 0.8 s clip, a far shot at a new place type waits 0.1
  // s twice and leaves about 0.6 s for the tail.
  if (RopeShotIfFar(spiderWebLeft.get(), grapplePoint, landingPoint) && _targetPlaceType != oldTargetPlaceType)
    waited += co_await Delay(0.125f * shootLength);
  const float moveTime = GetMoveTime(landingPoint);
  FlightTween(landingPoint, moveTime, Completion::Landing, [this] { ClearSpiderWebs(); });
  // Toward the ground the ropes are pulled in as the flight starts; for other targets they stay
  // until the landing callback.
  if (_targetPlaceType == Korvo::PlaceType::Ground) ClearSpiderWebs();
  const std::string flyState = "Fly From Air To " + target;
  const std::string beforeState = "Before " + target + " Landing From Air";
  co_await FlightTail(shootLength - waited, moveTime, flyState, beforeState);
}

Engine::Task<> Hero::MoveFromAirAfterRepel(Engine::Vector3 landingPoint) {
  _isMoving = true;
  Face(Facing::ToLowerOrEqualX, landingPoint);
  ChangeAnimationStateAcceptDuplicate("Repel By Shield", StateTransition);
  FlightTween(landingPoint, GetMoveTime(landingPoint), Completion::Landing);
  // Nothing is awaited here, so this statement is what makes the function a coroutine. The task
  // ends while the tween still runs.
  co_return;
}

}  // namespace Characters
