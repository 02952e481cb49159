#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/enemies/weapons/enemy_weapon.h"

namespace Weapons::FireEnemy {

// The fire carrier's gun, whose flame burns from its first frame until its carrier dies.
class FireGun : public EnemyWeapon {
 public:
  void SetEffectActive(bool value);

  // The flame (level data); whatever harm it does is in what the level puts there.
  Engine::Ref<Engine::GameObject> effect;

 protected:
  void Start() override { SetEffectActive(true); }
};

}  // namespace Weapons::FireEnemy
