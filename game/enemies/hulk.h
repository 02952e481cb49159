#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/tasks/routine.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tween/tween.h"
#include "game/enemies/boss_enemy.h"
#include "game/enemies/enemy_properties/movable_property.h"
#include "game/enemies/weapons/shock_wave.h"

namespace Characters {

// The brawler boss: walks its patrol and attacks each time the hero enters its zone, charging at
// a hero that stands still on its own floor, else slapping the ground to send out its shock
// wave. Its body kills at a touch during the charge and from the clap to the slap's end; at any
// other time the touch costs it a hit point and bounces the hero back.
class Hulk : public BossEnemy {
 public:
  // The zone's call at the hero's entry: the attention pop-up, then the charge or the slap anew.
  void Attack();
  // The floor straight below, on the wall layer; none when there is none.
  Engine::Collider* GetLandingCollider() const;
  void CancelActions() override;
  // The hit, then the patrol again after its delay.
  void AddDamage() override;
  Engine::Task<> Hit() override;
  bool Attacking() const { return _attacking; }
  bool Hitting() const { return _hitting; }

  float runSpeed = 4.0f;
  Engine::Ref<Weapons::ShockWave> shockWave;
  std::vector<const Engine::AudioClip*> hulkRoarSfx;
  std::vector<const Engine::AudioClip*> hulkClapSfx;

  static constexpr float ChargeWarning = 0.2f;
  static constexpr float ClapFraction = 0.45f;
  static constexpr float KillForce = 35.0f;
  static constexpr float KillShakeIntensity = 0.4f;
  static constexpr float KillShakeTime = 0.2f;

 protected:
  void Awake() override;
  void Start() override;
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  Engine::Routine RunAttack(Engine::Vector3 targetPosition);
  Engine::Routine ShockWaveAttack(Engine::Vector3 targetPosition);
  void ResetCountDown();
  void ResumePatrol();
  void PlayRoar() const;

  Engine::Ref<EnemyProperties::MovableProperty> _movableProperty;
  Engine::Tween _runTweener;
  Engine::RoutineHandle _attackRoutine;
  Engine::Ref<Engine::Collider> _landingCollider;
  bool _attacking = false;
  bool _hitting = false;
};

}  // namespace Characters
