#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/events/reference.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/rendering/look_at_solver.h"
#include "engine/rendering/particle_system.h"
#include "engine/tasks/cancellation_token_source.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "game/characters/character.h"
#include "game/characters/hero_head.h"
#include "game/characters/hero_prop.h"
#include "game/characters/spider_sense.h"
#include "game/characters/spider_web.h"
#include "game/core/action_type.h"
#include "game/core/animation_type.h"
#include "game/core/place_type.h"
#include "game/core/position_type.h"

namespace Characters {

class HeroTestAccess;

// The player's figure: where it stands, its skins and heads, its outline and flames, its
// reactions to enemies' pushes and warnings, its death and the shop preview.
class Hero : public Character {
 public:
  // Puts on the skin of that id: body material, web colour, props and head. An unknown id
  // changes nothing.
  void UseSkin(int id);
  void SetFireEffectActive(bool val);
  // The thin outline of the close-up and the preview.
  void ChangeOutlineWidth();
  Engine::Vector3 GetMoveDirection() const { return _moveDirection; }
  // Shows the danger marks and slows time, or the reverse; ignored while moving.
  void SetCollisionWarning(bool value);
  // A shield's push: the running move stops and the hero drifts a little on. Nothing for a dead hero.
  void SetRepelAffect();
  // The knock-back along `direction` to the wall it meets; complete on return. Nothing for a dead hero.
  Engine::Task<> MoveAfterRepel(Engine::Vector3 direction);
  bool IsMoving() const { return !isDead && _isMoving; }
  // The hero stands on the top of `landingCollider`.
  bool IsSameLandingCollider(const Engine::Collider* landingCollider) const;
  void SetLookAtTarget(Engine::Transform* lookAtTarget);
  void SetLookAtActive(bool value);
  Engine::Transform* GetHand(Korvo::PositionType positionType) const;
  Engine::Rigidbody* GetRootRagdollRigidbody() const { return rootRagdollRigidbody.get(); }
  void SetDead() override;
  void SetPreview(bool value);
  // While the preview is on, a drag turns the hero about its up axis.
  void OnMouseDrag();

  // Resolves the aim line from `start` to `end`: an attack when a visible enemy lies on it,
  // then the move or attack toward the wall point it hits; nothing moves without a hit.
  void Shoot(Engine::Vector3 start, Engine::Vector3 end);
  // A visible enemy lies within 100 units along `direction`, walls or not.
  bool GetRaycastHitEnemy(Engine::Vector3 direction) const;
  // Cancels the running action, classifies the hit surface and runs the move or attack
  // sequence that fits the hero's place and the face that was hit.
  Engine::Task<> MoveOrAttack(Engine::RaycastHit hitWall);
  // Changes the state and waits its clip, ending as cancelled with the running action.
  Engine::Task<> ChangeAndWaitAnimationState(std::string newState, float transitionDuration) override;
  using Character::ChangeAndWaitAnimationState;
  // The state name of a common state at the hero's place; empty for types without one.
  std::string GetAnimationState(Korvo::AnimationType animationType) const;
  void ClearSpiderWebs();
  // The first hit from the chest along `dir` (normalised) on the one named layer.
  std::optional<Engine::RaycastHit> GetRaycastHit(Engine::Vector3 dir, const std::string& layer) const;
  // The face of `col`'s world box that `position` lies on.
  static Korvo::PositionType GetPositionType(Engine::Vector3 position, const Engine::Collider& col);
  // Throws std::out_of_range for a value outside PositionType.
  static Korvo::PlaceType GetPlaceTypeByPositionType(Korvo::PositionType positionType);
  // Where the hero ends a move to the wall, ceiling or ground point `grapplePoint`.
  Engine::Vector3 GetLandingPointInWall(Engine::Vector3 grapplePoint) const;
  Engine::Vector3 GetLandingPointInCeil(Engine::Vector3 grapplePoint) const;
  Engine::Vector3 GetLandingPointInGround(Engine::Vector3 grapplePoint) const;

  // The sequence kit. A wait of game time that ends as cancelled with the running action.
  Engine::Task<float> Delay(float time);
  // Commits the new place, lands and idles there.
  Engine::Task<> LandingAndIdle();
  // Plays the before-landing state so that it ends with the flight.
  Engine::Task<> BeforeLanding(std::string beforeLandingStateName, float moveTimeRemain);
  // Faces left (true) or right (false).
  void Flip(bool value);
  // Seconds of game time to fly from here to `landingPoint`.
  float GetMoveTime(Engine::Vector3 landingPoint) const;
  // Commits the target place and surface, and the position as the landing position.
  void UpdatePlaceAttributes();
  // Seconds; 0 without such a clip.
  float GetAnimationClipLength(const std::string& clipName) const;

  // Attack sequences: a straight attack flight through the enemy to the landing point.
  Engine::Task<> AttackFromGroundToWall(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint);
  Engine::Task<> AttackFromWall(Engine::Vector3 grapplePoint);
  Engine::Task<> AttackFromWallToAnotherWall(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint);
  Engine::Task<> AttackFromWallToGround(Engine::Vector3 grapplePoint);
  Engine::Task<> AttackTiltFromWallToGround(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint);
  Engine::Task<> AttackStraightFromWallToGround(Engine::Vector3 landingPoint);
  Engine::Task<> AttackFromCeilToGround(Engine::Vector3 landingPoint);
  Engine::Task<> AttackTiltFromCeilToGround(Engine::Vector3 landingPoint);
  Engine::Task<> AttackStraightFromCeilToGround(Engine::Vector3 landingPoint);
  Engine::Task<> AttackFromAir(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint);

  // Moves from the ground and from walls.
  Engine::Task<> MoveFromGroundToCeil(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint);
  Engine::Task<> MoveFromGroundToWall(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint);
  Engine::Task<> MoveFromGroundToGround(Engine::Vector3 landingPoint);
  Engine::Task<> MoveFromWallToGround(Engine::Vector3 grapplePoint);
  Engine::Task<> MoveStraightFromWallToGround(Engine::Vector3 landingPoint);
  Engine::Task<> MoveTiltFromWallToGround(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint);
  Engine::Task<> MoveFromWallToCeil(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint);
  Engine::Task<> MoveFromWallToWall(Engine::Vector3 grapplePoint);
  Engine::Task<> MoveFromWallToAnotherWall(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint);
  Engine::Task<> MoveUpFromCurrentWall(Engine::Vector3 landingPoint);
  Engine::Task<> MoveDownFromCurrentWall(Engine::Vector3 landingPoint);

  // Moves from ceilings, from the air and after a knock-back.
  Engine::Task<> MoveFromCeilToGround(Engine::Vector3 landingPoint);
  Engine::Task<> MoveStraightFromCeilToGround(Engine::Vector3 landingPoint);
  Engine::Task<> MoveTiltFromCeilToGround(Engine::Vector3 landingPoint);
  Engine::Task<> MoveFromCeilToWall(Engine::Vector3 landingPoint);
  Engine::Task<> MoveFromCeilToCeil(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint);
  Engine::Task<> MoveFromAir(Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint,
                             Korvo::PlaceType oldTargetPlaceType);
  Engine::Task<> MoveFromAirAfterRepel(Engine::Vector3 landingPoint);

  Korvo::PlaceType placeType = Korvo::PlaceType::Ground;
  // World units per second of game time.
  float speed = 10.0f;
  Engine::Ref<Weapons::SpiderWeb> spiderWebLeft;
  Engine::Ref<Weapons::SpiderWeb> spiderWebRight;
  Engine::Ref<Engine::Transform> leftHand;
  Engine::Ref<Engine::Transform> rightHand;
  Engine::Ref<Weapons::SpiderSense> spiderSense;
  Engine::Ref<Engine::Transform> head;
  std::vector<Engine::Ref<HeroProp>> props;
  Engine::Ref<Engine::Rigidbody> rootRagdollRigidbody;
  Engine::IntReference game_CurrentSkinId;
  Engine::Ref<Engine::ParticleSystem> fireEffect;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  friend class HeroTestAccess;
  friend class HeroSequenceTestAccess;

  enum class Facing { Keep, ToLowerOrEqualX, ToHigherOrEqualX };
  enum class Hand { None, Left, Right };
  enum class Completion { Landing, Run };
  // A shot-and-flight move: opening state, waits of fractions of its length S, an optional
  // rope, the flight and what follows it.
  struct FlightCourse {
    Facing facing = Facing::Keep;
    std::string opening{};
    float firstWait = 0.0f;
    // Shot when the landing point is more than the rope distance away, then 0.25 S more.
    Hand rope = Hand::None;
    bool clearWebsOnFlight = false;
    // Played R = S - t after the flight starts while still moving; at once with flyAtOnce.
    std::string flyState{};
    // Empty: no before-landing state.
    std::string beforeState{};
    bool flyAtOnce = false;
    // Nothing follows the flight when the opening has no length left (a missing clip).
    bool tailNeedsOpening = false;
    bool flipOnLanding = false;
    bool clearWebsOnLanding = false;
  };
  // An attack flight: opening state(s), one wait, the attack state, an optional rope, the flight.
  struct AttackCourse {
    bool face = false;
    std::string opening{};
    // Changed to in the same frame, after `opening`; the wait is a fraction of its clip.
    std::string fallOpening{};
    bool restartOpening = false;
    // A fraction of the opening clip, or fixed seconds when set.
    float waitFraction = 0.0f;
    std::optional<float> waitSeconds{};
    std::string attackState{};
    Hand rope = Hand::None;
    bool ropeToGround = true;
    bool flipOnLanding = false;
    bool clearWebsOnLanding = true;
  };

  // The sequence chosen by the dispatch table for the hero's place and the hit face.
  Engine::Task<> Dispatch(Engine::Vector3 grapplePoint, Korvo::PlaceType oldTargetPlaceType);
  // The common steps of the sequences.
  Weapons::SpiderWeb* Web(Hand hand) const;
  void RopeShot(Weapons::SpiderWeb* web, Engine::Vector3 grapplePoint);
  // Shoots `web` at the point when the landing point is more than the rope distance away.
  bool RopeShotIfFar(Weapons::SpiderWeb* web, Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint);
  void Face(Facing facing, Engine::Vector3 landingPoint);
  // `_tweener` = a linear move to the point; its end is the landing or run completion.
  void FlightTween(Engine::Vector3 landingPoint, float duration, Completion completion,
                   std::function<void()> extras = {});
  // The flight state after the rest R of the opening, then the before-landing state.
  Engine::Task<> FlightTail(float remain, float moveTime, std::string flyState, std::string beforeState);
  // The extras of a flight's landing: turning about, pulling both ropes in.
  std::function<void()> LandingExtras(bool flipOnLanding, bool clearWebs);
  void LandingCompletion(const std::function<void()>& extras);
  void RunCompletion(const std::function<void()>& extras);
  Engine::Task<> RunFlight(FlightCourse course, Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint);
  Engine::Task<> RunAttack(AttackCourse course, Engine::Vector3 grapplePoint, Engine::Vector3 landingPoint);
  // The across test of the wall choosers.
  bool FacesAnotherWall(Engine::Vector3 landingPoint) const;
  // The name that begins the place's state names.
  static const char* PlaceName(Korvo::PlaceType place);

  Engine::Collider* GetFirstLandingPlaceCollider();
  // Kills the running movement and replaces the cancellation source.
  void CancelAction();
  Engine::CancellationToken CurrentToken() const;
  bool PointerOnHero() const;

  Engine::Ref<Engine::LookAtSolver> _lookAtSolver;
  Korvo::PlaceType _targetPlaceType = Korvo::PlaceType::Ground;
  Korvo::ActionType _actionType = Korvo::ActionType::Move;
  Korvo::PositionType _positionType = Korvo::PositionType::Left;
  Engine::Tween _tweener;
  std::optional<Engine::CancellationTokenSource> _tokenSource;
  bool _isMoving = false;
  Engine::Ref<Engine::Collider> _landingCollider;
  Engine::Ref<Engine::Collider> _targetLandingCollider;
  Engine::Vector3 _landingPosition;
  Engine::Vector3 _moveDirection;
  bool _attack = false;
  bool _repel = false;
  // Facing left (true) or right (false), as Flip left it.
  bool _flip = false;
  bool _preview = false;
  std::vector<Engine::Ref<HeroHead>> _heroHeads;
  Engine::Vector3 _rotate;
  bool _dragging = false;
};

}  // namespace Characters
