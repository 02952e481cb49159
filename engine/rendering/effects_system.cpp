/*
 * Steps the live effects of each roster by Time::deltaTime(), read once per phase so that every
 * member visited moves by the same amount.
 */
#include "engine/rendering/effects_system.h"

#include "engine/core/time.h"

namespace Engine {

void EffectsSystem::OnAnimators() {
  const float deltaTime = Time::deltaTime();
  particleSystems_.ForEachLive([deltaTime](ParticleSystem& system) { system.Simulate(deltaTime); });
}

void EffectsSystem::OnRender() {
  const float deltaTime = Time::deltaTime();
  trails_.ForEachLive([deltaTime](TrailRenderer& trail) { trail.Sample(deltaTime); });
}

}  // namespace Engine
