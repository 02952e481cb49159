#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/tasks/task.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_properties/movable_property.h"
#include "game/enemies/weapons/enemy_weapon.h"

namespace Characters::Gurnik {

// A Gurnik that patrols with a spinning saw whose dead zone kills whatever walks into it; after
// killing the hero it stops and laughs. Its attack zone only warns.
class SawGurnikEnemy final : public Enemy {
 public:
  std::vector<std::string> BodyPartNames() const override;
  // The patrol stops, the props fall, the saw stops spinning, then the enemy's death.
  void SetDead() override;
  // The laugh after a kill of the hero, in place of the hit pop-up; the patrol stays stopped.
  Engine::Task<> OnSuccessfulAttack() override;
  void CancelActions() override;
  void ChangeIdleAnimationState(bool acceptDuplicate) override { ChangeIdleVariant(acceptDuplicate); }
  EnemyProperties::MovableProperty* GetMovableProperty() const { return _movableProperty.get(); }

  // Further props, dropped at death (level data; entries may be empty).
  std::vector<Engine::Ref<Weapons::EnemyWeapon>> props;

  static constexpr float LaughDelay = 0.15f;
  static constexpr float LaughDuration = 1.8f;
  static constexpr float StateTransition = 0.25f;

 protected:
  void Awake() override;
  void Start() override;

 private:
  Engine::Ref<EnemyProperties::MovableProperty> _movableProperty;
};

}  // namespace Characters::Gurnik
