#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/rendering/particle_system.h"
#include "game/core/effect_type.h"
#include "game/core/floating_text_type.h"
#include "game/core/scene_instance.h"
#include "game/managers/vfx_data.h"

namespace Managers {

// Plays pooled particle effects (5 blood, 15 tentacle hits, each pool growing by one when all
// of its effects play) at world positions, and spawns word pop-ups into the played level.
class VfxManager : public Engine::Behaviour, public Korvo::SceneInstance<VfxManager> {
 public:
  // Throws std::out_of_range naming "type" for a value outside EffectType.
  void AddEffect(Engine::Vector3 position, Korvo::EffectType type);
  // Stops and hides every pooled effect.
  void Clear();
  // A copy of the pop-up template at `pos` under the played level copy; nothing without one.
  void AddFloatingText(Engine::Vector3 pos, Korvo::FloatingTextType type);

  const VfxData* vfxData = nullptr;

  static constexpr int BloodSlots = 5;
  static constexpr int TentacleCollisionSlots = 15;

 protected:
  void Awake() override;

 private:
  using Pool = std::vector<Engine::Ref<Engine::ParticleSystem>>;

  void Init();
  void InitEffect(Korvo::EffectType type, int slot);
  void ClearEffect(Korvo::EffectType type);
  Pool& GetPoolByType(Korvo::EffectType type);
  const Engine::ParticleSystem* GetParticleSystemByType(Korvo::EffectType type) const;
  // A copy of the type's template under the manager, added to its pool; null without one.
  Engine::ParticleSystem* AddCopy(Korvo::EffectType type);

  Pool _bloodEffects;
  Pool _tentacleCollisionEffects;
};

}  // namespace Managers
