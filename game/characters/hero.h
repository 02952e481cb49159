#pragma once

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

  // Cancels the running action, classifies the hit surface and commits the place the hero
  // leaves; the move that follows is chosen from the hit.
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
  bool _preview = false;
  std::vector<Engine::Ref<HeroHead>> _heroHeads;
  Engine::Vector3 _rotate;
  bool _dragging = false;
};

}  // namespace Characters
