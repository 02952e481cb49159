#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/tasks/routine.h"
#include "engine/tasks/routine_handle.h"
#include "game/enemies/boss_enemy.h"
#include "game/enemies/weapons/explosion_missile.h"
#include "game/enemies/weapons/rhino_gun.h"

namespace Characters {

// The gunner rhino: standing in place it aims, with the countdown bar as its warning, then fires
// volleys: for each offset of its list every gun turns by it from its start yaw and launches its
// own missile, and the next volley waits until every missile has burst. Its body never kills:
// every touch of the hero is a hit, which restarts the loop.
class RhinoRanger : public BossEnemy {
 public:
  // Stops the loop and starts it again from its first wait.
  void Attack();
  // Every gun turned `shootRotate` degrees back from its start yaw launches its missile.
  void Shoot(float shootRotate);
  // Every missile ready again.
  void Prepare();
  void CancelActions() override;
  // The hit, then the loop anew.
  void AddDamage() override;
  // The boss's death, then each gun dropped that is not dropped yet.
  void SetDead() override;
  // The aim clip's event: a shake and the cry on screen, the impact effect at the left hand.
  void PlayAimSfx();

  std::vector<Engine::Ref<Weapons::RhinoGun>> guns;
  // One entry a volley: degrees taken from each gun's start yaw.
  std::vector<float> shootDeltaRotates;
  Engine::Ref<Engine::Transform> leftHand;
  // One missile a gun, in the order of `guns`.
  std::vector<Engine::Ref<Weapons::ExplosionMissile>> missiles;
  std::vector<const Engine::AudioClip*> aimSfx;
  std::vector<const Engine::AudioClip*> shootSfx;

  static constexpr float FirstAimPause = 2.0f;
  static constexpr float AimWarning = 1.958f;
  static constexpr float AimTime = 1.458f;
  static constexpr float LoadTime = 0.5f;
  static constexpr float AfterShot = 0.625f;
  static constexpr float AfterBurst = 0.2f;
  static constexpr float RestTime = 2.0f;

 protected:
  void Awake() override;
  void Start() override;

 private:
  Engine::Routine DoAttack();
  // The turned gun's shot: the clip, the sound on screen, the flash and its missile launched.
  void Fire(std::size_t gun);
  bool EveryMissileBurst() const;

  Engine::RoutineHandle _attackRoutine;
  // Each gun's start rotation (local Euler degrees), in the order of `guns`.
  std::vector<Engine::Vector3> _oldGunRotations;
};

}  // namespace Characters
