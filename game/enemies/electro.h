#pragma once

#include <functional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/rendering/particle_system.h"
#include "engine/tasks/routine.h"
#include "engine/tasks/routine_handle.h"
#include "game/enemies/boss_enemy.h"
#include "game/enemies/weapons/explosion_missile.h"

namespace Characters {

// The boss that fights at range: standing in place it turns from side to side and fires its
// missile after a half-second warning; each hit throws it limp for half a second, then it stands
// at its next teleport point and strikes at once with lightning around itself. Its body is a
// kinematic trigger: the hero passes through it and is never knocked back.
class Electro : public BossEnemy {
 public:
  // From the chest towards `shootPos`, normalised; zero when the two nearly meet.
  Engine::Vector3 GetShootDirection() const;
  // Stops the actions, then starts the lightning strike.
  void Attack(std::function<void()> onAttackComplete);
  // Stops the strike and the ranged loop; the lethal flag stays as it is.
  void CancelActions() override;
  // Limp for 0.5 s, then the teleport, the strike and the ranged loop anew.
  Engine::Task<> Hit() override;
  // The strike is live: the boss's touch kills the hero.
  bool Attacking() const { return _attacking; }

  bool ranger = true;
  Engine::Ref<Engine::ParticleSystem> lightningExplosionEffect;
  std::vector<Engine::Ref<Engine::Transform>> movePoints;
  const Engine::AudioClip* lightningExplosionSfx = nullptr;
  std::vector<const Engine::AudioClip*> shootSfx;
  Engine::Ref<Engine::ParticleSystem> shootEffect;
  std::vector<const Engine::AudioClip*> teleportSfx;
  Engine::Ref<Weapons::ExplosionMissile> explosionMissile;
  Engine::Ref<Engine::Transform> hand;
  Engine::Ref<Engine::Transform> shootPos;

  static constexpr float FirstShotPause = 2.0f;
  static constexpr float ShotWarning = 0.5f;
  static constexpr float StrikeWarning = 0.3f;
  static constexpr float LimpTime = 0.5f;
  static constexpr float KillForce = 25.0f;
  static constexpr float KillShakeIntensity = 1.0f;
  static constexpr float KillShakeTime = 0.2f;

 protected:
  void Start() override;
  // Solid touches do nothing: the body is a trigger.
  void OnCollisionEnter(const Engine::Collision&) override {}
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::Routine AutoAttack();
  Engine::Routine DoAttack(std::function<void()> onAttackComplete);
  void StartAutoAttack();
  // A kinematic trigger, as the hero's touches expect.
  void BecomeTrigger();

  bool _attacking = false;
  Engine::RoutineHandle _attackRoutine;
  Engine::RoutineHandle _autoAttackRoutine;
  // The ranged loop was started once; it is restarted after hits only then.
  bool _autoAttackStarted = false;
  int _movePointIndex = 0;
};

}  // namespace Characters
