#pragma once

#include "game/enemies/weapons/enemy_weapon.h"

namespace Weapons::Gurnik {

// The saw wielder's saw: it spins about its own down axis while active.
class Saw : public EnemyWeapon {
 public:
  void SetActive(bool value) { _active = value; }
  bool IsSpinning() const { return _active; }

  // Degrees per second.
  static constexpr float SpinSpeed = 200.0f;

 protected:
  void Update() override;

 private:
  bool _active = true;
};

}  // namespace Weapons::Gurnik
