#pragma once

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/collision.h"
#include "engine/rendering/renderer.h"
#include "game/enemies/weapons/enemy_weapon.h"

namespace Weapons {

// The bomb thrower's bomb: flies at the hero as a physics body, warns him while it comes close,
// bounces back towards the thrower off a moving hero and explodes on any other touch, killing
// every standing character within BlastRadius. It then returns to the thrower's hand, growing from
// nothing. An exploded bomb does not explode again before it is re-armed.
class Bomb final : public EnemyWeapon {
 public:
  // Launches it at the hero's chest, from under the played level copy.
  void Throw();
  // Launches it back at its thrower.
  void ThrowBack();
  // The blast; nothing for a bomb already exploded and not re-armed since.
  void Explosion();
  // Back in the thrower's hand, armed; `onComplete` runs when it has grown to its size.
  void PrepareWeapon(std::function<void()> onComplete);
  // While it flies: the hero's danger warning within WarningDistance.
  void CheckToEnableHeroCollisionWarning() const;
  // After the blast: the warning off unless the player aims.
  void CheckToDisableHeroCollisionWarning() const;

  bool IsThrowing() const { return _isThrowing; }
  bool IsExploded() const { return _explosion; }

  // The burning fuse and the blast's effect.
  Engine::Ref<Engine::GameObject> slowWireEffect;
  Engine::Ref<Engine::GameObject> explosionEffect;
  Engine::Ref<Engine::Renderer> bombRender;
  Engine::Ref<Engine::Renderer> gurnikPaperRenderer;
  // Where it returns to when re-armed.
  Engine::Ref<Engine::Transform> enemyHand;

  static constexpr float BlastRadius = 1.0f;
  static constexpr float WarningDistance = 2.0f;
  static constexpr float ThrowFactor = 3.5f;
  static constexpr float ThrowBackFactor = 4.5f;
  static constexpr float RearmTime = 0.5f;
  static constexpr float ShakeIntensity = 0.4f;
  static constexpr float ShakeTime = 0.2f;
  static constexpr int LimbSlot = 3;

 protected:
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  // The impulse towards `target` of `factor` × its x-y distance; none when it is there already.
  Engine::Vector3 ImpulseTowards(Engine::Vector3 target, float factor) const;
  void ShowArmed(bool armed) const;

  bool _explosion = false;
  Engine::Vector3 _localPosition;
  Engine::Vector3 _scale;
  Engine::Vector3 _localEulerAngles;
  bool _isThrowing = false;
};

}  // namespace Weapons
