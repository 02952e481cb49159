/*
 * Dresses the hero, names its animation states, and starts, cancels and ends its actions. An
 * action's movement is held in `_tweener` and its waits in `_tokenSource`: CancelAction stops both
 * and supplies a fresh source, while death leaves the source cancelled so later waits return at
 * once. Awake must gather the head variants before Start applies the skin. The place and action
 * fields decide which animation name is built, and Update turns a drag on the hero into a preview
 * rotation.
 */
#include "game/characters/hero.h"

#include <stdexcept>

#include "engine/camera/camera.h"
#include "engine/data/declaration.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/tasks/delay_wait.h"
#include "engine/tween/tweens.h"
#include "game/core/layer.h"
#include "game/core/util.h"
#include "game/managers/character_manager.h"
#include "game/managers/time_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<Hero> heroDeclaration = Engine::Declaration<Hero>("Hero")
                                                      .Base<Character>()
                                                      .Field("placeType", &Hero::placeType)
                                                      .Field("speed", &Hero::speed)
                                                      .Field("spiderWebLeft", &Hero::spiderWebLeft)
                                                      .Field("spiderWebRight", &Hero::spiderWebRight)
                                                      .Field("leftHand", &Hero::leftHand)
                                                      .Field("rightHand", &Hero::rightHand)
                                                      .Field("spiderSense", &Hero::spiderSense)
                                                      .Field("head", &Hero::head)
                                                      .Field("props", &Hero::props)
                                                      .Field("rootRagdollRigidbody", &Hero::rootRagdollRigidbody)
                                                      .Field("game_CurrentSkinId", &Hero::game_CurrentSkinId)
                                                      .Field("fireEffect", &Hero::fireEffect);

constexpr float OutlineWidthThin = 0.25f;
constexpr float RepelDrift = 0.15f;
constexpr float RepelDriftTime = 0.5f;
constexpr float PreviewTurnPerAxis = -15.0f;
constexpr float StateTransition = 0.25f;

}  // namespace

// These words are parts of the animation state names, so they must match the clips' spelling.
const char* Hero::PlaceName(Korvo::PlaceType place) {
  switch (place) {
    case Korvo::PlaceType::Ground: return "Ground";
    case Korvo::PlaceType::Wall: return "Wall";
    case Korvo::PlaceType::Ceil: return "Ceil";
    case Korvo::PlaceType::Air: return "Air";
  }
  return "";
}

// The head variants are gathered here so that UseSkin has them by the time Start runs.
void Hero::Awake() {
  _heroHeads.clear();
  if (head)
    for (HeroHead* variant : head->gameObject().GetComponentsInChildren<HeroHead>(true)) _heroHeads.emplace_back(variant);
  Character::Awake();
}

void Hero::Start() {
  _lookAtSolver = GetComponent<Engine::LookAtSolver>();
  // Needs the head list from Awake. The webs get their colour here, before they are told their
  // hero and cleared.
  UseSkin(game_CurrentSkinId.value());
  for (const auto& web : {spiderWebLeft, spiderWebRight})
    if (web) web->SetHero(this);
  ClearSpiderWebs();
  ChangeAnimationState(GetAnimationState(Korvo::AnimationType::Idle), StateTransition);
  if (spiderSense) spiderSense->SetActive(false);
  // Takes what lies under the hero at the start as its landing place, so IsSameLandingCollider has
  // something to compare before the first move.
  _landingCollider = GetFirstLandingPlaceCollider();
  EnableOutline();
  SetFireEffectActive(false);
}

void Hero::UseSkin(int id) {
  const Managers::CharacterManager* characters = Managers::CharacterManager::Instance();
  const Managers::HeroSkin* skin = characters ? characters->GetHeroSkinById(id) : nullptr;
  // An unknown id, or no manager, leaves the present look untouched.
  if (!skin) return;
  for (const auto& renderer : renderers)
    if (renderer) renderer->SetSharedMaterial(skin->bodySkin);
  for (const auto& web : {spiderWebLeft, spiderWebRight})
    if (web) web->SetColor(skin->webColor);
  // All heads are hidden first, so changing skins does not leave the old head showing beside the
  // new one.
  for (const auto& variant : _heroHeads)
    if (variant) variant->gameObject().SetActive(false);
  for (const auto& prop : props) {
    if (!prop) continue;
    prop->gameObject().SetActive(skin->isWomen);
    prop->UseSkin(skin->bodySkin);
  }
  for (const auto& variant : _heroHeads) {
    if (!variant || variant->type != skin->type) continue;
    variant->gameObject().SetActive(true);
    if (skin->headSkin) variant->UseSkin(skin->headSkin);
    // Stops at the first head of the skin's type; further variants of that type stay hidden.
    return;
  }
}

void Hero::SetFireEffectActive(bool val) {
  if (!fireEffect) return;
  fireEffect->gameObject().SetActive(val);
  if (val) fireEffect->Play();
}

void Hero::ChangeOutlineWidth() {
  for (const auto& outline : outlines)
    if (outline) outline->SetWidth(OutlineWidthThin);
}

void Hero::SetCollisionWarning(bool value) {
  // While moving, both turning the warning on and turning it off are ignored, so a warning cannot
  // change the speed of time in mid-flight.
  if (_isMoving) return;
  if (spiderSense) spiderSense->SetActive(value);
  Managers::TimeManager* time = Managers::TimeManager::Instance();
  if (!time) return;
  if (value)
    time->EnableSlowMotion();
  else
    time->DisableSlowMotion();
}

// Kills the movement and cancels the waits, then replaces the source, because a cancelled one
// stays cancelled and would end the next action at once.
void Hero::CancelAction() {
  _tweener.Kill();
  if (_tokenSource) _tokenSource->Cancel();
  _tokenSource.emplace();
}

Engine::CancellationToken Hero::CurrentToken() const {
  return _tokenSource ? _tokenSource->Token() : Engine::CancellationToken::None();
}

// Breaks off the current action and drifts on along the last move direction: with a direction of
// length 1, 0.15 units in half a second.
void Hero::SetRepelAffect() {
  if (isDead) return;
  CancelAction();
  Engine::Transform& self = transform();
  _tweener = Engine::Tweens::Move(self, self.position() + _moveDirection * RepelDrift, RepelDriftTime)
                 .SetEase(Engine::Ease::Linear);
}

Engine::Task<> Hero::MoveAfterRepel(Engine::Vector3 direction) {
  if (isDead) co_return;
  _moveDirection = direction;
  _attack = false;
  _repel = true;
  // The old action ends before the wall is looked for, so it stops even when there is no wall and
  // no new move begins.
  CancelAction();
  const std::optional<Engine::RaycastHit> hit = GetRaycastHit(_moveDirection, Korvo::Layer::Wall);
  if (!hit) co_return;
  if (spiderSense) spiderSense->SetActive(false);
  // Started without being awaited, so this task completes while the move is still running.
  MoveOrAttack(*hit).Forget();
}

// True only when the hero is on top of the collider; clinging to a side or the underside of the
// same one does not count.
bool Hero::IsSameLandingCollider(const Engine::Collider* landingCollider) const {
  return landingCollider && _landingCollider == landingCollider && _positionType == Korvo::PositionType::Above;
}

void Hero::SetLookAtTarget(Engine::Transform* lookAtTarget) {
  // Looked up here as well because a target may be set before Start has found the solver.
  if (!_lookAtSolver) _lookAtSolver = GetComponent<Engine::LookAtSolver>();
  if (_lookAtSolver) _lookAtSolver->SetTarget(lookAtTarget);
}

void Hero::SetLookAtActive(bool value) {
  if (_lookAtSolver) _lookAtSolver->SetEnabled(value);
}

// Every position other than Left uses the right hand, Above and Bottom included.
Engine::Transform* Hero::GetHand(Korvo::PositionType positionType) const {
  return positionType == Korvo::PositionType::Left ? leftHand.get() : rightHand.get();
}

// The source is cancelled but not replaced, unlike in CancelAction, so ChangeAndWaitAnimationState
// returns at once from now on. The movement is stopped before the base class frees the limbs, so
// no tween pulls at the limp figure.
void Hero::SetDead() {
  _tweener.Kill();
  if (_tokenSource) _tokenSource->Cancel();
  ClearSpiderWebs();
  if (spiderSense) spiderSense->SetActive(false);
  Character::SetDead();
  if (Managers::TimeManager* time = Managers::TimeManager::Instance()) time->SlowMotionWhenCharacterDead().Forget();
}

void Hero::SetPreview(bool value) {
  _preview = value;
  if (value) {
    ChangeOutlineWidth();
    // Remembered so that leaving the preview can undo the player's turning; a call with false
    // therefore relies on an earlier one with true.
    _rotate = transform().localEulerAngles();
    return;
  }
  EnableOutline();
  // A duration of 0 puts the saved rotation back without a visible turn.
  Engine::Tweens::Rotate(transform(), _rotate, 0.0f);
}

void Hero::OnMouseDrag() {
  // The negative factor turns the figure against the sign of the axis: a reading of 2 turns it -30
  // degrees about its own y axis.
  if (_preview)
    transform().Rotate(Engine::Vector3(0.0f, PreviewTurnPerAxis * Engine::Input::GetAxis("Mouse X"), 0.0f),
                       Engine::Space::Self);
}

void Hero::Update() {
  // Where the press began decides the drag: it continues when the pointer slides off the hero, and
  // one begun elsewhere never picks it up.
  if (Engine::Input::GetMouseButtonDown(0)) _dragging = PointerOnHero();
  if (!Engine::Input::GetMouseButton(0)) _dragging = false;
  if (_dragging) OnMouseDrag();
}

bool Hero::PointerOnHero() const {
  const Engine::Camera* camera = Engine::Camera::main();
  if (!camera || !Collider) return false;
  const Engine::Vector2 pointer = Engine::Input::mousePosition();
  const Engine::Vector3 origin =
      camera->ScreenToWorldPoint(Engine::Vector3(pointer.x, pointer.y, camera->nearClipPlane()));
  // An orthographic camera's rays all run parallel to its forward axis; a perspective camera's
  // spread from its position through the point on the near plane.
  const Engine::Vector3 direction = camera->orthographic()
                                        ? camera->transform().forward()
                                        : (origin - camera->transform().position()).normalized();
  // Looks through all the hits, so an object in front of the hero does not block the drag.
  for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(origin, direction))
    if (hit.collider == Collider.get()) return true;
  return false;
}

Engine::Task<> Hero::ChangeAndWaitAnimationState(std::string newState, float transitionDuration) {
  // After death this returns before changing the state or waiting.
  if (_tokenSource && _tokenSource->IsCancellationRequested()) co_return;
  const Engine::CancellationToken token = CurrentToken();
  ChangeAnimationState(newState, transitionDuration);
  const Engine::AnimationClip* clip = GetAnimationClip(newState);
  // The token was taken before the state change, so a later CancelAction ends this wait. Without a
  // clip the delay is 0.
  co_await Engine::Delay(clip ? clip->length() : 0.0f, token);
}

std::string Hero::GetAnimationState(Korvo::AnimationType animationType) const {
  switch (animationType) {
    case Korvo::AnimationType::Idle: return std::string(PlaceName(placeType)) + " Idle";
    case Korvo::AnimationType::Shoot: return std::string(PlaceName(placeType)) + " Shoot";
    default: break;
  }
  // Idle and Shoot depend only on the present place. Landing and Jump also need a target place, so
  // outside a move they give an empty name.
  if (_actionType != Korvo::ActionType::Move) return "";
  switch (animationType) {
    case Korvo::AnimationType::Landing: return std::string(PlaceName(_targetPlaceType)) + " Landing";
    case Korvo::AnimationType::Jump:
      // From the ground to a wall this gives "Ground Jump To Wall".
      return std::string(PlaceName(placeType)) + " Jump To " + PlaceName(_targetPlaceType);
    default: return "";
  }
}

void Hero::ClearSpiderWebs() {
  if (spiderWebLeft) spiderWebLeft->Clear();
  if (spiderWebRight) spiderWebRight->Clear();
}

// Starts at the chest, as the aim line does, so the wall found here is the one the line points at.
// `dir` may have any length.
std::optional<Engine::RaycastHit> Hero::GetRaycastHit(Engine::Vector3 dir, const std::string& layer) const {
  const Engine::Vector3 origin = chest ? chest->position() : transform().position();
  return Utils::Util::GetRaycastHit(origin, dir.normalized(), layer);
}

// Besides returning the collider under the hero, it records the present position as the landing
// position.
Engine::Collider* Hero::GetFirstLandingPlaceCollider() {
  _landingPosition = transform().position();
  const std::optional<Engine::RaycastHit> hit = GetRaycastHit(Engine::Vector3::down(), Korvo::Layer::Wall);
  return hit ? hit->collider : nullptr;
}

// The sides are tested first, so a corner counts as a side. For a block from x 2 to 4, a point at
// x 2.0005 is within the 0.001 tolerance and gives Left; at x 3, anything more than 0.001 over the
// bottom edge is Above.
Korvo::PositionType Hero::GetPositionType(Engine::Vector3 position, const Engine::Collider& col) {
  const Engine::Bounds b = col.bounds();
  if (position.x <= b.min().x + 0.001f) return Korvo::PositionType::Left;
  if (position.x >= b.max().x - 0.001f) return Korvo::PositionType::Right;
  if (position.y > b.min().y + 0.001f) return Korvo::PositionType::Above;
  return Korvo::PositionType::Bottom;
}

Korvo::PlaceType Hero::GetPlaceTypeByPositionType(Korvo::PositionType positionType) {
  switch (positionType) {
    case Korvo::PositionType::Left:
    case Korvo::PositionType::Right: return Korvo::PlaceType::Wall;
    case Korvo::PositionType::Bottom: return Korvo::PlaceType::Ceil;
    case Korvo::PositionType::Above: return Korvo::PlaceType::Ground;
  }
  // Reached only by a value outside the four listed ones, such as one cast from a number.
  throw std::out_of_range("positionType");
}

}  // namespace Characters
