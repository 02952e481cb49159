#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/rendering/outline.h"
#include "engine/rendering/renderer.h"
#include "engine/tasks/cancellation_token.h"
#include "engine/tasks/task.h"
#include "game/characters/body_part.h"

namespace Characters {

// Base of every animated figure of a level, the hero and the enemies: animation states by
// name, the ragdoll and its limbs, pushes, cutting limbs off, the outline look and the death.
class Character : public Engine::Behaviour {
 public:
  ~Character() override = 0;

  // Cross-fades to `newState` (the transition a fraction of the current state's length) unless
  // it is current already, the figure is dead or destroyed, has no animator or no such clip.
  void ChangeAnimationState(const std::string& newState, float transitionDuration);
  // The same without the test against the current state; the state restarts from its start.
  void ChangeAnimationStateAcceptDuplicate(const std::string& newState, float transitionDuration);
  // The controller's first clip of that name; null when there is none, no animator, or the
  // figure is destroyed.
  const Engine::AnimationClip* GetAnimationClip(const std::string& clipName) const;
  // Changes the state and completes one clip length of game time later (at once without a clip).
  virtual Engine::Task<> ChangeAndWaitAnimationState(std::string newState, float transitionDuration);
  // The same, the wait ending as cancelled when the token is.
  virtual Engine::Task<> ChangeAndWaitAnimationState(std::string newState, Engine::CancellationToken cancellationToken,
                                                     float transitionDuration);

  // The bones whose joints a blast may cut, as a new list.
  virtual std::vector<std::string> BodyPartNames() const;

  void EnableRagDoll();
  void DisableRagDoll();
  void EnableOutline();

  // Marks the figure dead, reports the death, then goes limp, bleeds and sounds.
  virtual void SetDead();
  // The shock wave's push on every limb.
  void AffectByHulk(Engine::Vector3 shockWavePos);
  // An explosion impulse on every limb.
  virtual void AddAffectToRagDollBody(float force, Engine::Vector3 pos, float radius);
  // Each joint of the rig draws its own choice of `slot` names and is cut when its bone is among them.
  void DismemberedBody(int slot);

  bool isDead = false;
  std::vector<Engine::Ref<Engine::Outline>> outlines;
  std::vector<Engine::Ref<Engine::Renderer>> renderers;
  Engine::Ref<Engine::Transform> chest;
  Engine::Ref<Engine::GameObject> ragDollRig;

  Engine::Ref<Engine::Animator> Animator;
  Engine::Ref<Engine::Rigidbody> Rigidbody;
  Engine::Ref<Engine::Collider> Collider;
  // The last state a change switched to; empty before the first.
  std::string CurrentAnimationState;
  bool RagDollEnable = false;
  std::vector<Engine::Ref<Engine::Collider>> RagDollColliders;
  std::vector<Engine::Ref<Engine::Rigidbody>> RagDollRigidbodies;
  std::vector<Engine::Ref<BodyPart>> BodyParts;

 protected:
  void Awake() override;
  void InitRagDoll();

 private:
  // `slot` distinct names drawn at random from `data`, or `data` itself when it holds fewer.
  static std::vector<std::string> GetSubArrayBySlot(int slot, const std::vector<std::string>& data);
  bool CanChangeState(const std::string& newState) const;
  void CrossFade(const std::string& newState, float transitionDuration, int layer, float normalizedTimeOffset);
  bool IsEnemy() const;
};

}  // namespace Characters
