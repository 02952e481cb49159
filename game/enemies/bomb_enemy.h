#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tasks/cancellation_token_source.h"
#include "engine/tasks/routine.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tasks/task.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_properties/skin_property.h"

namespace Characters {

// An enemy that stands where it is, looks around now and then, and throws its bomb at the hero
// whenever it can see him; the bomb returns to its hand after each throw. Its watch and
// look-around loops belong to it and end when it is destroyed.
class BombEnemy : public Enemy {
 public:
  // The watch loop: from 1 s after the level starts, a throw when the hero is in sight, then a
  // pause; ends when the thrower or the hero is dead.
  Engine::Task<> CheckAndAttack();
  // The idle look-around now and then, until the thrower dies.
  Engine::Task<> LockAround();
  // Whether the thrower, on screen, sees the hero's collider first along a ray chest to chest.
  bool Check() const;
  // Restarts the throw; `onAttackComplete` runs when its animation is over.
  void Attack(std::function<void()> onAttackComplete);
  // Seconds from the start of the throw animation to the bomb's release.
  virtual float WaitToInvokeAttackComplete() const { return 0.45f; }
  bool IsReady() const { return _ready; }

  // The throwing hand (scene data).
  Engine::Ref<Engine::Transform> hand;

  static constexpr const char* AttackState = "Attack";
  static constexpr const char* LookAroundState = "LookAround";
  static constexpr float FirstWatchDelay = 1.0f;
  static constexpr float AttackPause = 4.0f;
  static constexpr float WatchInterval = 0.5f;
  static constexpr float AimTime = 0.5f;
  static constexpr float RearmDelay = 0.5f;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Routine AttackRoutine(std::function<void()> onAttackComplete);
  // Turns to face the hero.
  void FaceHero();

  Engine::Ref<EnemyProperties::SkinProperty> _skinProperty;
  Engine::RoutineHandle _attackRoutine;
  bool _ready = true;
  // Ends the loops with the thrower.
  Engine::CancellationTokenSource _loops;
};

}  // namespace Characters
