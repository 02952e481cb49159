#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"
#include "engine/physics/sphere_collider.h"
#include "engine/rendering/particle_system.h"

namespace Weapons {

// The wave of a slap: a particle effect with a trigger sphere that grows as its particles grow,
// killing every character it reaches but a `Hulk` and breaking the breakable boxes it touches.
class ShockWave : public Engine::Behaviour {
 public:
  // Plays the effect and grows the sphere from nothing to `_range` over one particle lifetime.
  void Attack();
  // The effect's size curve sampled every 0.01 from 0 while at most 1 (101 keys).
  static Engine::AnimationCurve ConvertMinMaxCurveToAnimationCurve(const Engine::AnimationCurve& minMaxCurve);
  float Range() const { return _range; }
  const Engine::SphereCollider* WaveCollider() const { return _collider.get(); }

  static constexpr float DefaultRange = 0.85f;

 protected:
  void Awake() override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  float _range = DefaultRange;
  Engine::Ref<Engine::ParticleSystem> _particleSystem;
  Engine::Ref<Engine::SphereCollider> _collider;
  Engine::AnimationCurve _curve;
};

}  // namespace Weapons
