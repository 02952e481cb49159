// The sequence kit and the steps every move and attack sequence is built from: waits on the
// running action's token, the rope shot, the flight tween and the landing and run completions.
#include "engine/tasks/delay_wait.h"
#include "engine/tween/tweens.h"
#include "game/characters/hero.h"
#include "game/core/sfx.h"
#include "game/managers/sound_manager.h"

namespace Characters {
namespace {

constexpr float StateTransition = 0.25f;
constexpr float RopeDistance = 1.75f;

void PlaySfx(Korvo::Sfx sfx) {
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(sfx, 1.0f);
}

}  // namespace

Engine::Task<float> Hero::Delay(float time) { co_return co_await Engine::Delay(time, CurrentToken()); }

// The place is committed before the first wait, so a shot fired during the landing clip already
// starts from the new surface. The idle state's name is looked up only once the landing clip is
// over.
Engine::Task<> Hero::LandingAndIdle() {
  UpdatePlaceAttributes();
  PlaySfx(Korvo::Sfx::HeroLanding);
  const std::string landing = GetAnimationState(Korvo::AnimationType::Landing);
  co_await ChangeAndWaitAnimationState(landing, 0.0f);
  const std::string idle = GetAnimationState(Korvo::AnimationType::Idle);
  co_await ChangeAndWaitAnimationState(idle, StateTransition);
}

// Starts the state so that its clip ends with the flight; a clip too long for that is timed by
// half its length, and one still too long is left out. With 0.5 s to go, a 0.4 s clip waits 0.1 s,
// a 0.8 s clip also waits 0.5 - 0.4 = 0.1 s, and a 1.2 s clip is skipped.
Engine::Task<> Hero::BeforeLanding(std::string beforeLandingStateName, float moveTimeRemain) {
  const float clip = GetAnimationClipLength(beforeLandingStateName);
  float wait = moveTimeRemain - clip;
  if (wait < 0.0f) wait = moveTimeRemain - clip / 2.0f;
  if (wait <= 0.0f) co_return;
  co_await Delay(wait);
  ChangeAnimationState(beforeLandingStateName, StateTransition);
}

void Hero::Flip(bool value) {
  _flip = value;
  transform().SetRotation(Engine::Quaternion::Euler(0.0f, value ? -90.0f : 90.0f, 0.0f));
}

// Measured from where the hero is now, so the sequences ask for it after their waits. `speed` must
// be above zero; 3 units at speed 12 take 0.25 s.
float Hero::GetMoveTime(Engine::Vector3 landingPoint) const {
  return Engine::Vector3::Distance(transform().position(), landingPoint) / speed;
}

// Turns the shot's target into the hero's current place. _landingPosition takes the position
// actually reached, which MoveOrAttack later compares with the live one to tell whether a moving
// hero has left the surface.
void Hero::UpdatePlaceAttributes() {
  placeType = _targetPlaceType;
  _landingCollider = _targetLandingCollider;
  _landingPosition = transform().position();
}

float Hero::GetAnimationClipLength(const std::string& clipName) const {
  const Engine::AnimationClip* clip = GetAnimationClip(clipName);
  return clip ? clip->length() : 0.0f;
}

Weapons::SpiderWeb* Hero::Web(Hand hand) const {
  switch (hand) {
    case Hand::Left: return spiderWebLeft.get();
    case Hand::Right: return spiderWebRight.get();
    case Hand::None: break;
  }
  return nullptr;
}

void Hero::RopeShot(Weapons::SpiderWeb* web, Engine::Vector3 grapplePoint) {
  if (web) web->Shoot(grapplePoint);
  PlaySfx(Korvo::Sfx::ShootToMove);
}

bool Hero::RopeShotIfFar(Weapons::SpiderWeb* web, Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint) {
  if (Engine::Vector3::Distance(transform().position(), landingPoint) <= RopeDistance) return false;
  RopeShot(web, grapplePoint);
  return true;
}

void Hero::Face(Facing facing, Engine::Vector3 landingPoint) {
  const float x = transform().position().x;
  if (facing == Facing::ToLowerOrEqualX) Flip(landingPoint.x <= x);
  else if (facing == Facing::ToHigherOrEqualX) Flip(landingPoint.x >= x);
}

// The linear ease keeps the hero at the constant speed that GetMoveTime assumed. `extras` is moved
// into the callback because it has to outlast this call.
void Hero::FlightTween(Engine::Vector3 landingPoint, float duration, Completion completion,
                       std::function<void()> extras) {
  _tweener = Engine::Tweens::Move(transform(), landingPoint, duration)
                 .SetEase(Engine::Ease::Linear)
                 .OnComplete([this, completion, extras = std::move(extras)] {
                   if (completion == Completion::Landing) LandingCompletion(extras);
                   else RunCompletion(extras);
                 });
}

Engine::Task<> Hero::FlightTail(float remain, float moveTime, std::string flyState, std::string beforeState) {
  co_await Delay(remain);
  // The flight may have landed during the wait; its completion then cleared _isMoving, and going
  // on would put the fly state over the landing one.
  if (!_isMoving) co_return;
  ChangeAnimationState(flyState, StateTransition);
  if (!beforeState.empty()) co_await BeforeLanding(beforeState, moveTime - remain);
}

std::function<void()> Hero::LandingExtras(bool flipOnLanding, bool clearWebs) {
  return [this, flipOnLanding, clearWebs] {
    if (flipOnLanding) Flip(!_flip);
    if (clearWebs) ClearSpiderWebs();
  };
}

// Every landing ends a knock-back: a later redirect must not play the knock-back landing.
void Hero::LandingCompletion(const std::function<void()>& extras) {
  _isMoving = false;
  _repel = false;
  if (extras) extras();
  LandingAndIdle().Forget();
}

// Ends a move that has no landing clip or sound: the place is committed here, since LandingAndIdle
// is not run.
void Hero::RunCompletion(const std::function<void()>& extras) {
  _isMoving = false;
  _repel = false;
  UpdatePlaceAttributes();
  if (extras) extras();
  ChangeAnimationState(GetAnimationState(Korvo::AnimationType::Idle), StateTransition);
}

// Opening clip, optional rope, then the flight. For a 0.8 s clip and a firstWait of 0.5 the hero
// waits 0.4 s, a rope adds 0.25 * 0.8 = 0.2 s, and the last 0.2 s of the clip plays while the hero
// already flies.
Engine::Task<> Hero::RunFlight(FlightCourse course, Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint) {
  _isMoving = true;
  Face(course.facing, landingPoint);
  const float shootLength = GetAnimationClipLength(course.opening);
  ChangeAnimationState(course.opening, StateTransition);
  float waited = co_await Delay(course.firstWait * shootLength);
  if (course.rope != Hand::None && RopeShotIfFar(Web(course.rope), grapplePoint, landingPoint))
    waited += co_await Delay(0.25f * shootLength);
  const float moveTime = GetMoveTime(landingPoint);
  FlightTween(landingPoint, moveTime, Completion::Landing,
              LandingExtras(course.flipOnLanding, course.clearWebsOnLanding));
  if (course.clearWebsOnFlight) ClearSpiderWebs();
  if (course.flyAtOnce) {
    ChangeAnimationState(course.flyState, StateTransition);
    co_return;
  }
  const float remain = shootLength - waited;
  if (course.tailNeedsOpening && remain <= 0.0f) co_return;
  co_await FlightTail(remain, moveTime, course.flyState, course.beforeState);
}

// The wait is waitSeconds when given, else a share of the fall clip if there is one, else of the
// opening clip. A ground target gets a rope only with ropeToGround. The task ends once the tween
// is started; LandingCompletion does the rest.
Engine::Task<> Hero::RunAttack(AttackCourse course, Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint) {
  _isMoving = true;
  if (course.face) Face(Facing::ToLowerOrEqualX, landingPoint);
  const std::string& waitClip = course.fallOpening.empty() ? course.opening : course.fallOpening;
  const float clipLength = GetAnimationClipLength(waitClip);
  if (course.restartOpening) ChangeAnimationStateAcceptDuplicate(course.opening, StateTransition);
  else ChangeAnimationState(course.opening, StateTransition);
  if (!course.fallOpening.empty()) ChangeAnimationState(course.fallOpening, StateTransition);
  co_await Delay(course.waitSeconds.value_or(course.waitFraction * clipLength));
  ChangeAnimationState(course.attackState, StateTransition);
  if (course.rope != Hand::None && (course.ropeToGround || _targetPlaceType != Korvo::PlaceType::Ground))
    RopeShotIfFar(Web(course.rope), grapplePoint, landingPoint);
  FlightTween(landingPoint, GetMoveTime(landingPoint), Completion::Landing,
              LandingExtras(course.flipOnLanding, course.clearWebsOnLanding));
}

// _positionType is the side of the surface just hit, not of the one being left. At x = 2 with a
// landing at x = -1, a Right surface and no flip give true; an equal x gives false.
bool Hero::FacesAnotherWall(Engine::Vector3 landingPoint) const {
  const float x = transform().position().x;
  return (landingPoint.x < x && _positionType == Korvo::PositionType::Right && !_flip) ||
         (landingPoint.x > x && _positionType == Korvo::PositionType::Left && _flip);
}

}  // namespace Characters
