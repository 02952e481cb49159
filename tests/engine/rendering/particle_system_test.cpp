/*
 * Drives a particle system through the engine's frame stepping and reads back its playing state,
 * particle count and particle data. Most tests take a stopped burst effect from the fixture,
 * change its modules, call Play and then advance time, because a burst appears in the count after
 * a step and not at the call itself. Expected counts and sizes follow from burst size, lifetime
 * and elapsed game time.
 */
#include "engine/rendering/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "support/engine_fixture.h"

namespace {

using Engine::ParticleSystem;
using Engine::ParticleSystemStopBehavior;

class ParticleSystemTest : public Testing::EngineTest {
 protected:
  // A one-second burst effect whose particles live half a second.
  ParticleSystem* MakeBurst(Engine::GameObject* parent = nullptr) {
    auto* object = Engine::GameObject::Create("Blood", parent ? &parent->transform() : nullptr);
    auto* system = object->AddComponent<ParticleSystem>();
    // A new system is already playing, as the first test shows, so it is stopped and cleared
    // before its modules change. Each test then decides when the run starts.
    system->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    system->main().duration = 1.0f;
    system->main().loop = false;
    system->main().startLifetime = 0.5f;
    // With no steady emission every particle comes from the burst, so the counts are exact
    // multiples of 20.
    system->emission().rateOverTime = 0.0f;
    system->emission().bursts = {{0.0f, 20}};
    return system;
  }
};

TEST_F(ParticleSystemTest, PlaysOnAwakeByDefault) {
  auto* system = Engine::GameObject::Create("Fire")->AddComponent<ParticleSystem>();
  EXPECT_TRUE(system->isPlaying());
  runtime().RunFor(1.0f);
  // The default system emits about ten particles in its first second. The tolerance of one allows
  // for where the frame boundaries fall.
  EXPECT_NEAR(system->particleCount(), 10, 1);
}

TEST_F(ParticleSystemTest, NonLoopingRunEndsAfterItsDurationAndLastParticle) {
  ParticleSystem* system = MakeBurst();
  system->Play();
  Step();
  EXPECT_EQ(system->particleCount(), 20);
  // After 0.6 s the particles have outlived their 0.5 s, but the run has not reached its 1 s
  // duration. The next 0.5 s takes it to about 1.1 s, past both limits.
  runtime().RunFor(0.6f);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_TRUE(system->isPlaying()) << "still within its duration";
  runtime().RunFor(0.5f);
  EXPECT_FALSE(system->isPlaying());
  system->Play();
  EXPECT_TRUE(system->isPlaying());
}

TEST_F(ParticleSystemTest, LoopingRunRepeatsItsBursts) {
  ParticleSystem* system = MakeBurst();
  system->main().loop = true;
  // Particles must outlive the whole test so that the count adds up the bursts: those at 0, 1 and
  // 2 s give 3 × 20 = 60 by 2.5 s.
  system->main().startLifetime = 10.0f;
  system->Play();
  runtime().RunFor(2.5f);
  EXPECT_EQ(system->particleCount(), 60);
  EXPECT_TRUE(system->isPlaying());
}

TEST_F(ParticleSystemTest, InactiveSystemIsNotPlayingAndLosesItsParticles) {
  ParticleSystem* system = MakeBurst();
  system->Play();
  Step();
  system->gameObject().SetActive(false);
  EXPECT_FALSE(system->isPlaying());
  EXPECT_EQ(system->particleCount(), 0);
  system->Play();
  EXPECT_FALSE(system->isPlaying()) << "an inactive system cannot play";
  system->main().playOnAwake = true;
  // Reactivation alone restarts the system through playOnAwake, as the Play made while it was
  // inactive had no effect.
  system->gameObject().SetActive(true);
  EXPECT_TRUE(system->isPlaying());
}

TEST_F(ParticleSystemTest, StopReachesChildrenAndChoosesWhetherParticlesStay) {
  ParticleSystem* parent = MakeBurst();
  ParticleSystem* child = MakeBurst(&parent->gameObject());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  Step();
  parent->Stop(true, ParticleSystemStopBehavior::StopEmitting);
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  EXPECT_EQ(child->particleCount(), 20) << "stopping emission lets particles live out";
  runtime().RunFor(0.5f);
  EXPECT_EQ(child->particleCount(), 0);

  // Passing false keeps the call to this one system, whereas the plain Play above also started the
  // child.
  parent->Play(false);
  EXPECT_FALSE(child->isPlaying());
  Step();
  parent->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(parent->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SizeFollowsTheCurveTimesTheMultiplier) {
  ParticleSystem* system = MakeBurst();
  system->main().startLifetime = 1.0f;
  system->main().startSize = 2.0f;
  system->sizeOverLifetime().enabled = true;
  system->sizeOverLifetime().size = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  system->sizeOverLifetime().sizeMultiplier = 0.5f;
  system->Play();
  Step(0.25f);
  ASSERT_EQ(system->particleCount(), 20);
  // Born this frame: age 0, size 2 × 1 × 0.5.
  EXPECT_FLOAT_EQ(system->particles()[0].size, 1.0f);
  Step(0.25f);
  // A quarter of the way through a 1 s life the falling curve reads 0.75, so the size is 2 × 0.75
  // × 0.5 = 0.75.
  EXPECT_NEAR(system->particles()[0].size, 2.0f * 0.75f * 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, SimulatesInScaledTime) {
  ParticleSystem* system = MakeBurst();
  Engine::Time::SetTimeScale(0.1f);
  system->Play();
  runtime().RunFor(5.0f);  // 0.5 s of game time
  EXPECT_TRUE(system->isPlaying());
  // The total is now 10.5 s of real time, or 1.05 s of game time, just past the 1 s duration.
  runtime().RunFor(5.5f);
  EXPECT_FALSE(system->isPlaying());
}

}  // namespace

namespace {

TEST_F(ParticleSystemTest, ParticlesFlyOutAtTheirSpeedAndFallByGravity) {
  ParticleSystem* system = MakeBurst();
  system->transform().SetPosition({0, 10, 0});
  system->main().startSpeed = 2.0f;
  system->main().gravityModifier = 1.0f;
  system->Play();
  Step();  // the burst
  runtime().RunFor(0.3f);
  ASSERT_EQ(system->particleCount(), 20);
  float meanY = 0.0f;
  for (const Engine::Particle& p : system->particles()) {
    const Engine::Vector3 flown = p.position - Engine::Vector3(0, 10, 0);
    // Sideways each keeps its own speed (gravity only pulls down), at most the start speed.
    const float across = Engine::Vector2(p.velocity.x, p.velocity.z).magnitude();
    EXPECT_LE(across, 2.0f + 1e-4f);
    // Gravity has no sideways part, so the distance flown sideways from the emitter is speed times
    // age.
    EXPECT_NEAR(Engine::Vector2(flown.x, flown.z).magnitude(), across * p.age, 1e-3f);
    meanY += p.position.y / 20.0f;
  }
  // Free fall over 0.3 s is 0.5 × 9.81 × 0.09, about 0.44. The mean must drop by at least four
  // fifths of that, about 0.35, which leaves slack for the spread of directions.
  EXPECT_LT(meanY, 10.0f - 0.5f * 9.81f * 0.3f * 0.3f * 0.8f) << "the spray falls";
}

}  // namespace
