#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/rendering/particle_modules.h"

namespace Engine {

template <class T>
class Declaration;

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// An effect of short-lived particles, simulated in scaled time. It plays from Play (or, with
// playOnAwake, whenever its object becomes active) until stopped, or, when it does not loop,
// until its duration is over and its last particle has died. Deactivating its object stops it
// and removes its particles at once.
class ParticleSystem final : public Component {
 public:
  ParticleMainModule& main() { return main_; }
  const ParticleMainModule& main() const { return main_; }
  ParticleEmissionModule& emission() { return emission_; }
  ParticleSizeOverLifetimeModule& sizeOverLifetime() { return sizeOverLifetime_; }
  const ParticleSizeOverLifetimeModule& sizeOverLifetime() const { return sizeOverLifetime_; }

  // Starts a new cycle unless it is already playing; nothing on an inactive object.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);

  // False when its object is inactive, once stopped, or once a non-looping run is over.
  bool isPlaying() const;
  bool isEmitting() const { return isPlaying() && emitting_; }
  // Seconds since the current run began.
  float time() const { return elapsed_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class EffectsSystem;
  // Files write the modules: {"main": {...}, "emission": {...}, "sizeOverLifetime": {...}}.
  static const Declaration<ParticleSystem> declaration_;

  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& apply);
  // Ages, emits and resizes the particles by `deltaTime` seconds of scaled time.
  void Simulate(float deltaTime);
  void Emit(int count);
  float SizeAt(const Particle& p) const;

  ParticleMainModule main_;
  ParticleEmissionModule emission_;
  ParticleSizeOverLifetimeModule sizeOverLifetime_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool cycleStartPending_ = false;  // bursts at the run's start have not been emitted
  float elapsed_ = 0.0f;
  float rateAccumulator_ = 0.0f;
  // Its own, so effects leave the game's random numbers alone; the same spray every run.
  RandomSource directions_{1};
};

}  // namespace Engine
