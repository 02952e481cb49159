#pragma once

#include "game/enemies/weapons/enemy_weapon.h"

namespace Weapons::Gurnik {

// A gear worn loose by the Gurnik shield bearer: it tumbles while worn and stops when it falls.
class Gear : public EnemyWeapon {
 public:
  // Stops the tumble, then falls loose.
  void Drop() override;
  bool IsSpinning() const { return _active; }

  // Bound of each axis's random spin, degrees per second.
  static constexpr float RotationSpeed = 200.0f;
  static constexpr float OutlineWidth = 0.75f;

 protected:
  void Start() override { EnableOutline(OutlineWidth); }
  void Update() override;

 private:
  bool _active = true;
};

}  // namespace Weapons::Gurnik
