/*
 * Runs particle effects: Play arms a run, Simulate moves it on step by step, and Stop or OnDisable
 * ends it. A step ages and moves the particles, removes the dead, emits from bursts and the steady
 * rate, then sizes what is left. playing_ means a run is on and emitting_ that it still makes
 * particles, so a non-looping run is playing without emitting while its last particles die.
 * EffectsSystem reaches an instance through the roster it joins in Awake and leaves in OnDestroy.
 */
#include "engine/rendering/particle_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/cyclic_crossings.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/rendering/effects_system.h"

namespace Engine {
namespace {

const Declaration<ParticleMainModule> mainDeclaration =
    Declaration<ParticleMainModule>("ParticleMainModule")
        .Field("duration", &ParticleMainModule::duration)
        .Field("loop", &ParticleMainModule::loop)
        .Field("playOnAwake", &ParticleMainModule::playOnAwake)
        .Field("startLifetime", &ParticleMainModule::startLifetime)
        .Field("startSize", &ParticleMainModule::startSize)
        .Field("startSpeed", &ParticleMainModule::startSpeed)
        .Field("gravityModifier", &ParticleMainModule::gravityModifier)
        .Field("maxParticles", &ParticleMainModule::maxParticles);

const Declaration<ParticleBurst> burstDeclaration =
    Declaration<ParticleBurst>("ParticleBurst").Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);

const Declaration<ParticleEmissionModule> emissionDeclaration =
    Declaration<ParticleEmissionModule>("ParticleEmissionModule")
        .Field("rateOverTime", &ParticleEmissionModule::rateOverTime)
        .Field("bursts", &ParticleEmissionModule::bursts);

const Declaration<ParticleSizeOverLifetimeModule> sizeDeclaration =
    Declaration<ParticleSizeOverLifetimeModule>("ParticleSizeOverLifetimeModule")
        .Field("enabled", &ParticleSizeOverLifetimeModule::enabled)
        .Field("size", &ParticleSizeOverLifetimeModule::size)
        .Field("sizeMultiplier", &ParticleSizeOverLifetimeModule::sizeMultiplier);

// Taken off velocity.y in units per second squared, so a positive gravityModifier pulls down and a
// negative one lifts.
constexpr float Gravity = 9.81f;

}  // namespace

const Declaration<ParticleSystem> ParticleSystem::declaration_ =
    Declaration<ParticleSystem>("ParticleSystem")
        .Field("main", &ParticleSystem::main_)
        .Field("emission", &ParticleSystem::emission_)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime_);

void ParticleSystem::Awake() {
  Runtime::Current().GetSystem<EffectsSystem>().particleSystems().Add(*this);
}

// The roster holds plain pointers, so leaving it here keeps it from visiting a destroyed system.
void ParticleSystem::OnDestroy() { Runtime::Current().GetSystem<EffectsSystem>().particleSystems().Remove(*this); }

void ParticleSystem::OnEnable() {
  // Without children: each child system has its own OnEnable and its own playOnAwake.
  if (main_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  emitting_ = false;
  particles_.clear();
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& apply) {
  if (!withChildren) {
    apply(*this);
    return;
  }
  for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>()) apply(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
    // A playing system is not restarted. After a Stop that kept the particles, a new run starts
    // and the old ones live on beside it.
    if (system.playing_ || !system.gameObject().activeInHierarchy()) return;
    system.playing_ = true;
    system.emitting_ = true;
    system.cycleStartPending_ = true;
    system.elapsed_ = 0.0f;
    system.rateAccumulator_ = 0.0f;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& system) {
    system.playing_ = false;
    system.emitting_ = false;
    // Particles kept here go on moving and ageing in Simulate, although isPlaying is already
    // false.
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system.particles_.clear();
  });
}

bool ParticleSystem::isPlaying() const { return playing_ && gameObject().activeInHierarchy(); }

float ParticleSystem::SizeAt(const Particle& p) const {
  if (!sizeOverLifetime_.enabled) return main_.startSize;
  // A particle without a lifetime counts as at its end, which avoids a division by zero. Age 1 of
  // lifetime 4 reads the curve at 0.25.
  const float life = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
  return main_.startSize * sizeOverLifetime_.size.Evaluate(life) * sizeOverLifetime_.sizeMultiplier;
}

void ParticleSystem::Emit(int count) {
  const Vector3 origin = transform().position();
  // Particles over the limit are dropped, not postponed: with 998 alive, a limit of 1000 and a
  // count of 5, two are made.
  for (int i = 0; i < count && particleCount() < main_.maxParticles; ++i) {
    Vector3 direction;
    if (main_.startSpeed != 0.0f) {
      // Uniform over the sphere: a height and an angle around it.
      const float height = directions_.Range(-1.0f, 1.0f), angle = directions_.Range(0.0f, 6.2831853f);
      // Makes the direction one unit long: a height of 0.6 gives 0.8 across. The max keeps
      // rounding from putting a negative number under the root.
      const float across = std::sqrt(std::max(0.0f, 1.0f - height * height));
      direction = {across * std::cos(angle), height, across * std::sin(angle)};
    }
    // The size of 0 is filled in at the end of Simulate.
    particles_.push_back({origin, direction * main_.startSpeed, 0.0f, main_.startLifetime, 0.0f});
  }
}

void ParticleSystem::Simulate(float deltaTime) {
  // Runs before emission, so new particles start at age 0 and are first moved in the next step.
  for (Particle& p : particles_) {
    p.age += deltaTime;
    p.velocity.y -= Gravity * main_.gravityModifier * deltaTime;
    p.position += p.velocity * deltaTime;
  }
  // Removing the dead before emitting frees their places under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    const float from = elapsed_;
    const float duration = std::max(main_.duration, 0.0f);
    elapsed_ += deltaTime;
    // A run that does not loop emits until its duration is over.
    const float to = main_.loop ? elapsed_ : std::min(elapsed_, duration);
    // The exchange hands over the pending flag and clears it, so it is true just for the first
    // step after Play. A run that does not loop passes a period of 0.
    ForEachCrossing(
        emission_.bursts, [](const ParticleBurst& b) { return b.time; }, from, to,
        std::exchange(cycleStartPending_, false), main_.loop ? duration : 0.0f,
        [this](const ParticleBurst& b) {
          Emit(b.count);
          return true;
        });
    // Carries fractions between steps: at 10 a second and steps of 0.016 s, each adds 0.16, so the
    // seventh reaches 1.12, emits one and keeps 0.12. The inner max covers a duration shortened
    // during the run, which can put `to` before `from`.
    rateAccumulator_ += std::max(emission_.rateOverTime, 0.0f) * std::max(to - from, 0.0f);
    const float whole = std::floor(rateAccumulator_);
    Emit(static_cast<int>(whole));
    rateAccumulator_ -= whole;
    if (!main_.loop && elapsed_ >= duration) emitting_ = false;
  } else if (playing_) {
    // The clock behind time() runs on while the last particles die.
    elapsed_ += deltaTime;
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
  // Comes last so that particles emitted in this step also have their size before they are drawn.
  for (Particle& p : particles_) p.size = SizeAt(p);
}

}  // namespace Engine
