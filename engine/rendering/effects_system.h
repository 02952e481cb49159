#pragma once

#include "engine/core/system.h"
#include "engine/rendering/component_roster.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/trail_renderer.h"

namespace Engine {

class Runtime;

// Moves the visual effects on in scaled time: particle systems in the animator phase (after
// Update and the tweens), trails in the drawing phase (after the camera rig has moved).
class EffectsSystem final : public System {
 public:
  explicit EffectsSystem(Runtime&) {}

  ComponentRoster<ParticleSystem>& particleSystems() { return particleSystems_; }
  ComponentRoster<TrailRenderer>& trails() { return trails_; }
  void OnAnimators() override;
  void OnRender() override;

 private:
  ComponentRoster<ParticleSystem> particleSystems_;
  ComponentRoster<TrailRenderer> trails_;
};

}  // namespace Engine
