#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/rendering/particle_system.h"
#include "engine/tween/tween.h"

namespace Weapons {

// The bosses' missile: flies straight to the first wall in its direction, or bursts early on
// touching the hero, and kills every character near the burst but the bosses.
class ExplosionMissile : public Engine::Behaviour {
 public:
  // Ready to be shot again.
  void Prepare();
  // Launches it from where it stands towards the first wall along `dir`; without a wall nothing
  // happens. A flight still running is stopped first, so only the last one bursts.
  void Shoot(Engine::Vector3 dir);
  // The burst: its look, its sound when on screen, and the kills within `radius`.
  void Explosion();
  bool IsDestroy() const { return _isDestroy; }
  bool IsReady() const { return _isReady; }
  bool IsShooting() const { return _isShooting; }

  Engine::Ref<Engine::ParticleSystem> activeEffect;
  Engine::Ref<Engine::ParticleSystem> explosionEffect;
  const Engine::AudioClip* explosionSfx = nullptr;
  float speed = 6.0f;
  float radius = 1.0f;

  static constexpr float GrowTime = 0.2f;
  static constexpr int DismemberSlot = 3;
  static constexpr float ShakeIntensity = 0.4f;
  static constexpr float ShakeTime = 0.2f;

 protected:
  void Awake() override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  void KillAround();

  bool _isDestroy = false;
  bool _isReady = false;
  bool _isShooting = false;
  Engine::Vector3 _activeScale{1.0f, 1.0f, 1.0f};
  Engine::Tween _moveTweener;
  Engine::Ref<Engine::Collider> _collider;
};

}  // namespace Weapons
