#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/rendering/material.h"
#include "engine/tasks/cancellation_token_source.h"
#include "engine/tasks/routine.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_properties/flyable_property.h"
#include "game/enemies/enemy_properties/skin_property.h"
#include "game/enemies/weapons/fly_enemy_prop.h"

namespace Characters {

// An enemy on a flying patrol that dives once at the hero when it sees him, straight towards the
// first wall beyond him, blinking in a danger colour, and blows up at the first touch: its blast
// kills every live character within BlastRadius, itself included. Its watch loop belongs to it
// and ends when it is destroyed.
class FlyEnemy : public Enemy {
 public:
  // From 1 s after the level starts: a dive as soon as the hero is in sight; ends with the dive
  // or when the flyer or the hero is dead.
  Engine::Task<> CheckAndAttack();
  // Whether the flyer, on screen, sees the hero's collider first along a ray chest to chest.
  bool Check() const;
  // Starts the dive.
  void Attack();
  // Every renderer back to its own material.
  void SetOldMaterials() const;
  // The blast.
  void Explosion();
  // The enemy's death; the patrol, the dive and the blink stop and the parts drop.
  void SetDead() override;

  // The parts it carries (scene data).
  std::vector<Engine::Ref<Weapons::FlyEnemyProp>> props;
  Engine::Ref<Engine::GameObject> explosionEffect;
  // The colour of the danger blink.
  Engine::Material* dangerMaterial = nullptr;
  Engine::Ref<EnemyProperties::FlyableProperty> flyableProperty;

  static constexpr float FirstWatchDelay = 1.0f;
  static constexpr float WatchInterval = 0.25f;
  static constexpr float AimTime = 0.5f;
  static constexpr float DiveSpeedFactor = 6.0f;
  static constexpr float WarningDistance = 2.5f;
  static constexpr float WarningAngle = 30.0f;
  static constexpr float BlinkTime = 0.05f;
  static constexpr float BlastRadius = 1.25f;
  static constexpr float PropForce = 10000.0f;
  static constexpr float PropForceRadius = 10.0f;
  static constexpr const char* AttackState = "Attack";

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::Routine DoAttack();
  Engine::Routine PlayDangerEffect();
  Engine::Vector3 ChestPosition() const;
  void ResetPartsAndMaterials() const;

  Engine::Ref<EnemyProperties::SkinProperty> _skinProperty;
  Engine::RoutineHandle _attackRoutine;
  Engine::RoutineHandle _dangerEffectRoutine;
  Engine::Tween _attackTweener;
  std::vector<Engine::Material*> _oldMaterials;
  // Ends the watch loop with the flyer.
  Engine::CancellationTokenSource _loops;
};

}  // namespace Characters
