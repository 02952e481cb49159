#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/rendering/outline.h"

namespace Characters {
class Enemy;
}

namespace Weapons {

// Base of every weapon and prop an enemy carries: inert on the enemy while it lives (collider
// off, body kinematic), loose in the played level once it has dropped it.
class EnemyWeapon : public Engine::Behaviour {
 public:
  // Falls loose under the played level copy on the layer "Dead", pushed away from the owner's
  // chest when it has an owner.
  virtual void Drop();
  // The outline of the visible parts, opaque black, `width` wide; nothing without an outline.
  void EnableOutline(float width);
  void SetEnemy(Characters::Enemy* enemy);
  Engine::Rigidbody* GetRigidBody() const { return Rigidbody.get(); }
  bool IsDropped() const { return IsDrop; }

  static constexpr float DropForce = 10.0f;
  static constexpr float DropRadius = 5.0f;

 protected:
  void Awake() override;

  Engine::Ref<Characters::Enemy> Enemy;
  Engine::Ref<Engine::Collider> Collider;
  Engine::Ref<Engine::Rigidbody> Rigidbody;
  bool IsDrop = false;
  Engine::Ref<Engine::Outline> Outline;
};

}  // namespace Weapons
