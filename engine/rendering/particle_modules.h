#pragma once

#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"

namespace Engine {

// The main settings of a particle system.
struct ParticleMainModule {
  float duration = 5.0f;  // seconds of one emission cycle
  bool loop = true;
  bool playOnAwake = true;  // plays whenever its object becomes active
  float startLifetime = 5.0f;
  float startSize = 1.0f;
  float startSpeed = 0.0f;       // units a second, each particle in a direction of its own
  float gravityModifier = 0.0f;  // the share of gravity that pulls the particles down
  int maxParticles = 1000;
};

// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0.0f;
  int count = 0;
};

// How many particles a system emits: a steady rate and bursts.
struct ParticleEmissionModule {
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
};

// A particle's size over its life: startSize × size(age / lifetime) × sizeMultiplier.
struct ParticleSizeOverLifetimeModule {
  bool enabled = false;
  AnimationCurve size = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
  float sizeMultiplier = 1.0f;
};

// One live particle.
struct Particle {
  Vector3 position;  // in the world
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 0.0f;
  float size = 0.0f;
};

}  // namespace Engine
