// The shot: the enemy ray, the wall ray, the landing rules and the dispatch table that picks
// the move or attack sequence.
#include <stdexcept>
#include <string>

#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "game/characters/hero.h"
#include "game/core/layer.h"
#include "game/enemies/enemy.h"
#include "game/managers/camera_manager.h"

namespace Characters {
namespace {

constexpr float EnemyRayLength = 100.0f;
constexpr float ProbeLength = 100.0f;
constexpr float ProbeDepth = -5.0f;
constexpr float ProbeOffset = 0.25f;
constexpr float WallStandOff = 0.22f;
constexpr float WallDrop = 0.25f;
constexpr float CeilHang = 0.6f;
// Squared distance under which a moving hero still counts as on its committed surface.
constexpr float LeftSurface = 9.9999994e-11f;

// The wall colliders met by a probe along +z through (x, y) in front of the level.
int CountWallsAt(float x, float y) {
  return static_cast<int>(Engine::Physics::RaycastAll(Engine::Vector3(x, y, ProbeDepth), Engine::Vector3::forward(),
                                                      ProbeLength, Engine::LayerMask::GetMask({Korvo::Layer::Wall}))
                              .size());
}

// `value` moved `offset` toward `from` (a negative offset away from it); unchanged when level.
float Toward(float value, float from, float offset) {
  if (value > from) return value - offset;
  if (value < from) return value + offset;
  return value;
}

}  // namespace

// Only the direction from `start` to `end` counts, not the length. _attack is refreshed even when
// no wall is hit, but no new action is started then.
void Hero::Shoot(Engine::Vector3 start, Engine::Vector3 end) {
  _moveDirection = (end - start).normalized();
  _attack = GetRaycastHitEnemy(_moveDirection);
  const std::optional<Engine::RaycastHit> hit = GetRaycastHit(_moveDirection, Korvo::Layer::Wall);
  if (!hit) return;
  if (spiderSense) spiderSense->SetActive(false);
  MoveOrAttack(*hit).Forget();
}

// Goes through every collider within 100 units, so an enemy behind a wall still counts, provided
// the camera manager reports it visible. Without a camera manager the answer is false.
bool Hero::GetRaycastHitEnemy(Engine::Vector3 direction) const {
  const Managers::CameraManager* cameras = Managers::CameraManager::Instance();
  const Engine::Vector3 origin = chest ? chest->position() : transform().position();
  for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(origin, direction.normalized(), EnemyRayLength)) {
    const Engine::Collider* collider = hit.collider;
    if (collider && collider->gameObject().CompareTag("Enemy") && collider->GetComponent<Enemy>() && cameras &&
        cameras->CheckObjectIsVisible(collider))
      return true;
  }
  return false;
}

// Stands 0.22 off the wall on the hero's side, and 0.25 lower when fewer than two wall colliders
// lie at the probe, which is 0.25 nearer the hero's height. From (0, 0) to a grapple point at (3,
// 2) the probe is at y = 1.75 and the landing at (2.78, 1.75), or at (2.78, 2) with two or more
// walls.
Engine::Vector3 Hero::GetLandingPointInWall(Engine::Vector3 grapplePoint) const {
  const Engine::Vector3 h = transform().position();
  const float probeY = Toward(grapplePoint.y, h.y, ProbeOffset);
  if (grapplePoint.x == h.x) return Engine::Vector3(grapplePoint.x, grapplePoint.y, 0.0f);
  const float drop = CountWallsAt(grapplePoint.x, probeY) < 2 ? WallDrop : 0.0f;
  return Engine::Vector3(Toward(grapplePoint.x, h.x, WallStandOff), grapplePoint.y - drop, 0.0f);
}

// Takes over the sideways shift of the ground rule, then hangs 0.6 below it.
Engine::Vector3 Hero::GetLandingPointInCeil(Engine::Vector3 grapplePoint) const {
  const Engine::Vector3 ground = GetLandingPointInGround(grapplePoint);
  return Engine::Vector3(ground.x, ground.y - CeilHang, 0.0f);
}

// The probe looks 0.25 past the grapple point. With the hero at x = 0 and a hit at x = 3, two or
// more walls met at x = 3.25 pull the landing back to 2.75; otherwise it stays at 3.
Engine::Vector3 Hero::GetLandingPointInGround(Engine::Vector3 grapplePoint) const {
  const float heroX = transform().position().x;
  const float probeX = Toward(grapplePoint.x, heroX, -ProbeOffset);
  const float x = CountWallsAt(probeX, grapplePoint.y) > 1 ? Toward(grapplePoint.x, heroX, ProbeOffset) : grapplePoint.x;
  return Engine::Vector3(x, grapplePoint.y, 0.0f);
}

Engine::Task<> Hero::MoveOrAttack(Engine::RaycastHit hitWall) {
  _actionType = Korvo::ActionType::Move;
  if (Animator) Animator->SetSpeed(1.0f);
  ClearSpiderWebs();
  if (!hitWall.collider) co_return;
  // Kept before it is overwritten below, since MoveFromAir also takes the previous target's place.
  const Korvo::PlaceType oldTargetPlaceType = _targetPlaceType;
  _positionType = GetPositionType(hitWall.point, *hitWall.collider);
  _targetPlaceType = GetPlaceTypeByPositionType(_positionType);
  CancelAction();
  // A hero already in the air loses the knock-back here, before the next check can put it there.
  // So _repel reaches the air branch of Dispatch only on the redirect that first takes the hero
  // off its surface.
  if (placeType == Korvo::PlaceType::Air && _repel) _repel = false;
  // A hero redirected within about 0.00001 units of its last landing keeps its place and starts
  // from that surface.
  if (_isMoving && (_landingPosition - transform().position()).sqrMagnitude() >= LeftSurface)
    placeType = Korvo::PlaceType::Air;
  _targetLandingCollider = hitWall.collider;
  co_await Dispatch(hitWall.point, oldTargetPlaceType);
}

// Picks one sequence from the hero's place and the surface hit, so MoveOrAttack has to settle both
// before the call. An unknown surface throws before any sequence starts.
Engine::Task<> Hero::Dispatch(Engine::Vector3 g, Korvo::PlaceType oldTargetPlaceType) {
  using Korvo::PlaceType;
  using Korvo::PositionType;
  const bool wall = _positionType == PositionType::Left || _positionType == PositionType::Right;
  const bool ceil = _positionType == PositionType::Bottom;
  const bool top = _positionType == PositionType::Above;
  if (!wall && !ceil && !top)
    throw std::out_of_range("_positionType: " + std::to_string(static_cast<int>(_positionType)));
  if (placeType == PlaceType::Air) {
    const Engine::Vector3 landing =
        wall ? GetLandingPointInWall(g) : ceil ? GetLandingPointInCeil(g) : GetLandingPointInGround(g);
    // An attack outranks the knock-back, but a ceiling target ignores _attack.
    if (_attack && !ceil) co_await AttackFromAir(g, landing);
    else if (_repel) co_await MoveFromAirAfterRepel(landing);
    else co_await MoveFromAir(g, landing, oldTargetPlaceType);
    co_return;
  }
  if (placeType == PlaceType::Ground) {
    // From the ground, _attack matters only on the way to a wall.
    if (wall && _attack) co_await AttackFromGroundToWall(g, GetLandingPointInWall(g));
    else if (wall) co_await MoveFromGroundToWall(g, GetLandingPointInWall(g));
    else if (ceil) co_await MoveFromGroundToCeil(g, GetLandingPointInCeil(g));
    else co_await MoveFromGroundToGround(GetLandingPointInGround(g));
    co_return;
  }
  if (placeType == PlaceType::Wall) {
    if (wall && _attack) co_await AttackFromWall(g);
    else if (wall) co_await MoveFromWallToWall(g);
    else if (ceil) co_await MoveFromWallToCeil(g, GetLandingPointInCeil(g));
    else if (_attack) co_await AttackFromWallToGround(g);
    else co_await MoveFromWallToGround(g);
    co_return;
  }
  if (placeType == PlaceType::Ceil) {
    // From the ceiling, only a shot at the ground can become an attack.
    if (wall) co_await MoveFromCeilToWall(GetLandingPointInWall(g));
    else if (ceil) co_await MoveFromCeilToCeil(g, GetLandingPointInCeil(g));
    else if (_attack) co_await AttackFromCeilToGround(GetLandingPointInGround(g));
    else co_await MoveFromCeilToGround(GetLandingPointInGround(g));
    co_return;
  }
  throw std::out_of_range("_positionType: " + std::to_string(static_cast<int>(_positionType)));
}

}  // namespace Characters
