#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/collision.h"
#include "engine/tasks/task.h"
#include "game/characters/character.h"
#include "game/enemies/enemy_properties/enemy_property.h"
#include "game/managers/floating_text.h"

namespace Weapons {
class EnemyWeapon;
}

namespace Characters {

// Base of every enemy kind and boss: the weapon it carries and drops at death, its attention
// and blow-outcome pop-ups, the two facings it turns between, and its death at the hero's touch.
class Enemy : public Character {
 public:
  ~Enemy() override = 0;

  // Shows the attention pop-up for 1.5 s of game time; at once without one.
  Engine::Task<> Attention();
  // The outcome pop-up with the picture of a hit.
  virtual Engine::Task<> OnSuccessfulAttack();
  // The outcome pop-up with the picture of a miss.
  virtual Engine::Task<> OnMissingAttack();
  // Shows `floatingText` for 1.5 s of game time, then hides it; nothing when it is unset.
  virtual Engine::Task<> ShowFloatingText(Engine::Ref<Weapons::FloatingText> floatingText);
  // The push on the limbs, the hit pop-up in the level and the light haptic of a killing touch.
  void AddAffectAfterHit(Engine::Vector3 affectPos);
  // Marks the enemy dead, hides its pop-ups, drops its weapon, kicks, and slows time when it
  // died on screen. Callers test `isDead` first.
  void SetDead() override;
  // Whether the main collider's world box is in the camera's view (false without a camera rig).
  bool IsVisible() const;
  // Sets `isFlip` from the current world rotation against the flipped facing.
  void SetIsFlip();
  // Turns to the flipped facing (true) or the normal one; only the flag without facings.
  virtual void Flip(bool val);
  // Stops the kind's patrol and attack routines; nothing here.
  virtual void CancelActions() {}
  // "Idle", restarting it when `acceptDuplicate`, else only when it is not current.
  virtual void ChangeIdleAnimationState(bool acceptDuplicate);

  Engine::Ref<Weapons::EnemyWeapon> enemyWeapon;
  Engine::Ref<Weapons::FloatingText> attackFloatingText;
  Engine::Ref<Weapons::FloatingText> attentionFloatingText;
  bool isFlip = false;
  // Empty, or the normal facing then the flipped one (Euler degrees).
  std::vector<Engine::Vector3> faceRotations;

  static constexpr float FloatingTextDuration = 1.5f;

 protected:
  void Awake() override;
  void Start() override;
  // The property of kind `P` on the enemy's own object, bound to this enemy; null without one.
  template <class P>
  Engine::Ref<P> BindProperty() {
    P* property = GetComponent<P>();
    if (property) property->SetEnemy(this);
    return Engine::Ref<P>(property);
  }
  // "Idle 1" to "Idle 4" (or the variants 1 to 4 of `state`) drawn anew, restarting it when
  // `acceptDuplicate`, else only when it is not current.
  void ChangeIdleVariant(bool acceptDuplicate, const char* state = nullptr);
  // A solid touch by a "Player" collider kills a live enemy.
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  // The facings as level data gave them, or none when they are not a pair.
  bool HasFaceRotations() const { return faceRotations.size() == 2; }
  Engine::Task<> ShowOutcome(Korvo::FloatingTextType type);
  void ChangeToState(const std::string& state, bool acceptDuplicate);
};

}  // namespace Characters
