/*
 * Runs one touch gesture as three steps in Update: press, hold and release. The press stores an
 * anchor in pixels and a first direction; each held frame lays the near and far points from the
 * stored direction and then refreshes it from the anchor; the release passes the last points to
 * the hero. `_isHolding` links the steps, so a press that was refused leaves the later two idle.
 */
#include "game/characters/aim_controller.h"

#include <algorithm>
#include <optional>

#include "engine/data/declaration.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "game/characters/hero.h"
#include "game/core/layer.h"
#include "game/managers/time_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<AimController> aimControllerDeclaration =
    Engine::Declaration<AimController>("AimController")
        .Field("pointer", &AimController::pointer)
        .Field("aimLine", &AimController::aimLine)
        .Field("lookAtTarget", &AimController::lookAtTarget)
        .Field("disableAimUiElements", &AimController::disableAimUiElements)
        .Method("ActiveAim", &AimController::ActiveAim)
        .Method("DisableAim", &AimController::DisableAim);

constexpr float AnchorBehind = 20.0f;
constexpr float NearPoint = 0.25f;
constexpr float FarPoint = 1.5f;
constexpr float PointerDepth = -3.0f;
constexpr float AimLineLength = 30.0f;  // without a wall ahead
constexpr float AimLineDepth = -1.1f;   // just in front of the blocks' faces
// Squared distance under which the touch counts as on the chest.
constexpr float OnChest = 9.9999994e-11f;

// Does nothing when there is no time manager, so aiming works without slow motion.
void SetSlowMotion(bool on) {
  Managers::TimeManager* time = Managers::TimeManager::Instance();
  if (!time) return;
  if (on) time->EnableSlowMotion();
  else time->DisableSlowMotion();
}

}  // namespace

void AimController::Awake() {
  RegisterIfEmpty(this);
  _camera = Engine::Camera::main();
}

void AimController::SetHero(Hero* hero) {
  _hero = hero;
  if (hero) hero->SetLookAtTarget(lookAtTarget ? &lookAtTarget->transform() : nullptr);
}

Hero* AimController::hero() const { return _hero.get(); }

// Clearing the hold as well as `active` keeps a later ActiveAim from resuming the old gesture and
// shooting on its release.
void AimController::DisableAim() {
  active = false;
  _isHolding = false;
  SetPointerShown(false);
}

void AimController::SetPointerShown(bool value) {
  if (pointer) pointer->SetActive(value);
}

void AimController::Update() {
  if (!active) return;
  const bool pressed = Engine::Input::GetMouseButtonDown(0);
  // Leaves before `_isHolding` is set, so dragging off a blocked element does not begin an aim.
  if (pressed && !CheckAimAvailable()) return;
  if (pressed) {
    _isHolding = true;
    SetSlowMotion(true);
    SetPointerShown(true);
    // Must come before the hold step, which can run in this same frame and reads the direction set
    // here.
    std::tie(_anchorPos, _anchorDir) = GetAnchors();
    if (_hero) _hero->SetLookAtActive(true);
  }
  if (_isHolding && Engine::Input::GetMouseButton(0)) {
    std::tie(_from, _to) = GetLinePoints();
    if (pointer) {
      pointer->transform().SetPosition(Engine::Vector3(_from.x, _from.y, PointerDepth));
      pointer->transform().SetUp(Engine::Vector3(_anchorDir.x, _anchorDir.y, 0.0f));
    }
    if (lookAtTarget) lookAtTarget->transform().SetPosition(Engine::Vector3(_to.x, _to.y, 0.0f));
    UpdateAimLine();
    // Refreshed last, so the points and line above use the direction left by the previous pass, or
    // by the press on the first one.
    _anchorDir = GetAnchorDir();
  }
  if (_isHolding && Engine::Input::GetMouseButtonUp(0)) {
    _isHolding = false;
    SetSlowMotion(false);
    if (_hero) {
      // The points are those of the last held step; they are not worked out again for the release.
      _hero->Shoot(Engine::Vector3(_from.x, _from.y, 0.0f), Engine::Vector3(_to.x, _to.y, 0.0f));
      _hero->SetLookAtActive(false);
    }
    SetPointerShown(false);
  }
}

void AimController::UpdateAimLine() {
  if (!aimLine || !_hero) return;
  const Engine::Vector3 chest = ChestPosition();
  const Engine::Vector3 direction(_anchorDir.x, _anchorDir.y, 0.0f);
  const std::optional<Engine::RaycastHit> hit = _hero->GetRaycastHit(direction, Korvo::Layer::Wall);
  // With the chest at (0, 1), an aim along (1, 0) and no wall, the line ends at (30, 1). Both ends
  // then get the same fixed depth, whatever the depth of the hit.
  const Engine::Vector3 end = hit ? hit->point : chest + direction.normalized() * AimLineLength;
  aimLine->SetPositions({Engine::Vector3(chest.x, chest.y, AimLineDepth), Engine::Vector3(end.x, end.y, AimLineDepth)});
}

bool AimController::CheckAimAvailable() const {
  if (disableAimUiElements.empty()) return true;
  // Goes through all the hits under the pointer, so a listed element blocks the aim even when
  // another one covers it.
  for (const Engine::RaycastResult& result : Engine::EventSystem::RaycastAll(Engine::Input::mousePosition()))
    if (std::find(disableAimUiElements.begin(), disableAimUiElements.end(), result.gameObject) !=
        disableAimUiElements.end())
      return false;
  return true;
}

// Falls back to the hero's own position without a chest bone, and to the origin without a hero.
Engine::Vector3 AimController::ChestPosition() const {
  if (!_hero) return Engine::Vector3();
  return _hero->chest ? _hero->chest->position() : _hero->transform().position();
}

std::pair<Engine::Vector2, Engine::Vector2> AimController::GetAnchors() const {
  const Engine::Vector2 touch = Engine::Input::mousePosition();
  // Without a camera the pixel coordinates stand in for world coordinates.
  const Engine::Vector3 world =
      _camera ? _camera->ScreenToWorldPoint(Engine::Vector3(touch.x, touch.y, _camera->nearClipPlane()))
              : Engine::Vector3(touch.x, touch.y, 0.0f);
  const Engine::Vector3 chest = ChestPosition();
  const Engine::Vector2 toTouch(world.x - chest.x, world.y - chest.y);
  // A touch on the chest gives no direction to normalize, so the aim starts straight up with the
  // touch itself as the anchor.
  if (toTouch.sqrMagnitude() < OnChest) return {touch, Engine::Vector2(0.0f, 1.0f)};
  const Engine::Vector2 direction = toTouch.normalized();
  // The direction comes from world space but the step back is in pixels: a touch at (100, 100) to
  // the right of the chest puts the anchor at (80, 100).
  return {touch - direction * AnchorBehind, direction};
}

std::pair<Engine::Vector2, Engine::Vector2> AimController::GetLinePoints() const {
  const Engine::Vector3 chest = ChestPosition();
  const Engine::Vector2 c(chest.x, chest.y);
  return {c + _anchorDir * NearPoint, c + _anchorDir * FarPoint};
}

// With the anchor at (80, 100), a touch still at (100, 100) gives (1, 0), the same as the first
// direction; dragging it to (100, 120) gives (20, 20), an aim of 45 degrees.
Engine::Vector2 AimController::GetAnchorDir() const {
  return (Engine::Input::mousePosition() - _anchorPos).normalized();
}

}  // namespace Characters
