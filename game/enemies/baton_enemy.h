#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/tasks/routine.h"
#include "engine/tasks/routine_handle.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_properties/movable_property.h"
#include "game/enemies/enemy_properties/skin_property.h"

namespace Characters {

// A melee fighter that patrols and strikes when the hero enters its zone: the blow is judged at a
// fixed fraction of its "Attack" clip, after which it idles and takes up its patrol again.
class BatonEnemy : public Enemy {
 public:
  // Restarts the strike; `onAttackComplete` (the zone's judgment) runs at the moment of the blow.
  void Attack(std::function<void()> onAttackComplete);
  // Stops the patrol where it is.
  void CancelActions() override;
  // The enemy's death, then the patrol and the strike stop.
  void SetDead() override;
  // The fraction of the "Attack" clip after which the blow is judged.
  virtual float WaitToInvokeAttackComplete() const { return 0.35f; }
  EnemyProperties::MovableProperty* GetMovableProperty() const { return movableProperty.get(); }

  static constexpr const char* AttackState = "Attack";
  static constexpr float AttackTransition = 0.25f;

 protected:
  void Awake() override;
  void Start() override;

  Engine::Ref<EnemyProperties::MovableProperty> movableProperty;

 private:
  Engine::Routine AttackRoutine(std::function<void()> onAttackComplete);

  Engine::Ref<EnemyProperties::SkinProperty> _skinProperty;
  Engine::RoutineHandle _attackRoutine;
};

}  // namespace Characters
