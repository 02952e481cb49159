// The attack sequences: one opening wait, the attack state and a straight flight through the
// enemy; each task ends as soon as its flight has started.
#include <cmath>

#include "game/characters/hero.h"

namespace Characters {
namespace {

// A horizontal distance of exactly 1.15 units already counts as tilted, because the chooser below
// compares with `>=`.
constexpr float WallTiltDistance = 1.15f;
constexpr float CeilTiltDistance = 2.0f;

}  // namespace

// The grapple point is where the rope is shot and the landing point is where the flight ends, so
// the two arguments must not be swapped. With a 0.8 s opening clip, the 0.25 fraction puts the
// attack state 0.2 s after the start.
Engine::Task<> Hero::AttackFromGroundToWall(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint) {
  // `RunAttack` takes the course by value, so the temporary built here may end with this call
  // while the returned task goes on.
  return RunAttack({.face = true,
                      .opening = "Ground Shoot To Wall",
                      .waitFraction = 0.25f,
                      .attackState = "Attack From Ground To Wall",
                      .rope = Hand::Right},
                     grapplePoint, landingPoint);
}

// Along its own wall (the across test fails) the hero stays and stands: nothing moves it, so
// it is not left counting as in motion after a cancelled opening wait.
Engine::Task<> Hero::AttackFromWall(Engine::Vector3 grapplePoint) {
  // The across test works on the landing point, not the raw wall hit, so this has to be computed
  // first.
  const Engine::Vector3 landingPoint = GetLandingPointInWall(grapplePoint);
  if (FacesAnotherWall(landingPoint)) co_await AttackFromWallToAnotherWall(grapplePoint, landingPoint);
  else _isMoving = false;
}

// The wait is a fixed 0.1 s whatever the clip's length. The hero is not turned at the start but on
// landing, when it has to face away from the opposite wall.
Engine::Task<> Hero::AttackFromWallToAnotherWall(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint) {
  return RunAttack({.opening = "Wall Shoot To Wall",
                      .waitSeconds = 0.1f,
                      .attackState = "Attack From Wall To Wall",
                      .rope = Hand::Right,
                      .flipOnLanding = true},
                     grapplePoint, landingPoint);
}

Engine::Task<> Hero::AttackFromWallToGround(Engine::Vector3 grapplePoint) {
  const Engine::Vector3 landingPoint = GetLandingPointInGround(grapplePoint);
  // The tilt is measured to the grapple point: from x = 0, a hit at x = 1.5 tilts and one at x =
  // 1.0 drops straight.
  if (std::abs(grapplePoint.x - transform().position().x) >= WallTiltDistance)
    co_await AttackTiltFromWallToGround(grapplePoint, landingPoint);
  else
    co_await AttackStraightFromWallToGround(landingPoint);
}

Engine::Task<> Hero::AttackTiltFromWallToGround(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint) {
  return RunAttack({.opening = "Wall Shoot To Ground",
                      .waitFraction = 0.25f,
                      .attackState = "Attack Tilt From Wall To Ground",
                      .rope = Hand::Right},
                     grapplePoint, landingPoint);
}

// Two states are entered in one frame and the wait is half of the second one's clip. No rope is
// shot, so the landing point also fills the grapple argument.
Engine::Task<> Hero::AttackStraightFromWallToGround(Engine::Vector3 landingPoint) {
  return RunAttack({.opening = "Wall Shoot To Ground",
                      .fallOpening = "Fall Straight From Wall To Ground",
                      .waitFraction = 0.5f,
                      .attackState = "Attack Straight From Wall To Ground"},
                     landingPoint, landingPoint);
}

Engine::Task<> Hero::AttackFromCeilToGround(Engine::Vector3 landingPoint) {
  // From x = 3, a landing at x = 5 is exactly 2 units away and tilts, while x = 4.9 falls
  // straight.
  if (std::abs(landingPoint.x - transform().position().x) >= CeilTiltDistance)
    co_await AttackTiltFromCeilToGround(landingPoint);
  else
    co_await AttackStraightFromCeilToGround(landingPoint);
}

// This course shoots no rope, so the landing leaves the webs as they are.
Engine::Task<> Hero::AttackTiltFromCeilToGround(Engine::Vector3 landingPoint) {
  return RunAttack({.face = true,
                      .opening = "Fall Tilt From Ceil To Ground",
                      .waitFraction = 0.3f,
                      .attackState = "Attack Tilt From Ceil To Ground",
                      .clearWebsOnLanding = false},
                     landingPoint, landingPoint);
}

Engine::Task<> Hero::AttackStraightFromCeilToGround(Engine::Vector3 landingPoint) {
  return RunAttack({.face = true,
                      .opening = "Fall Straight From Ceil To Ground",
                      .waitFraction = 0.3f,
                      .attackState = "Attack Straight From Ceil To Ground",
                      .clearWebsOnLanding = false},
                     landingPoint, landingPoint);
}

Engine::Task<> Hero::AttackFromAir(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint) {
  // The target place must be set before the call, since both state names are built from it. The
  // `std::string` is needed for the joins below, because two plain character pointers cannot be
  // added.
  const std::string target = PlaceName(_targetPlaceType);
  return RunAttack({.face = true,
                      .opening = "Air Shoot To " + target,
                      .restartOpening = true,
                      .waitSeconds = 0.12f,
                      .attackState = "Attack From Air To " + target,
                      .rope = Hand::Left,
                      .ropeToGround = false},
                     grapplePoint, landingPoint);
}

}  // namespace Characters
