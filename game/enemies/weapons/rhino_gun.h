#pragma once

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/rendering/particle_system.h"
#include "game/enemies/weapons/enemy_weapon.h"

namespace Weapons {

// One gun of the gunner rhino: its barrel's tail and tip marks give the firing direction, and
// its muzzle flash shows at each shot. Outlined from its first frame.
class RhinoGun : public EnemyWeapon {
 public:
  Engine::Vector3 GetGunTipPosition() const;
  // From the tail towards the tip, normalised; zero when the two marks nearly meet.
  Engine::Vector3 GetDirection() const;
  // The muzzle flash.
  void Shoot();

  Engine::Ref<Engine::ParticleSystem> shootEffect;
  Engine::Ref<Engine::Transform> tip;
  Engine::Ref<Engine::Transform> tail;

  static constexpr float OutlineWidth = 2.0f;

 protected:
  // The weapon's parts; an outline on a child when its own object has none.
  void Awake() override;
  void Start() override { EnableOutline(OutlineWidth); }
};

}  // namespace Weapons
