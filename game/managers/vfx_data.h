#pragma once

#include "engine/core/ref.h"
#include "engine/rendering/particle_system.h"
#include "game/managers/floating_text.h"

namespace Managers {

// The templates of the pooled effects and of the word pop-up. Read-only at run time.
struct VfxData {
  Engine::Ref<Engine::ParticleSystem> bloodExplosion;
  Engine::Ref<Engine::ParticleSystem> tentacleCollisionEffect;
  Engine::Ref<Weapons::FloatingText> floatingText;
};

}  // namespace Managers
