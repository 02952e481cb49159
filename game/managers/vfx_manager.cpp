/*
 * Keeps one pool of particle effects per effect type and reuses the objects instead of creating
 * one per hit. Awake registers the manager and fills both pools with inactive copies of the
 * templates in vfxData, so vfxData must be set by then for the pools to start filled. AddEffect
 * takes an idle member or grows the pool; Clear hides the members but leaves them pooled. Word
 * pop-ups bypass the pools: each is a new object under the level.
 */
#include "game/managers/vfx_manager.h"

#include <stdexcept>
#include <string>

#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/data/instantiate.h"
#include "engine/diagnostics/debug.h"
#include "engine/math/quaternion.h"
#include "game/managers/level_manager.h"

namespace Managers {
namespace {

using Korvo::EffectType;

const Engine::Declaration<VfxManager> vfxManagerDeclaration = Engine::Declaration<VfxManager>("VfxManager")
                                                                  .Field("vfxData", &VfxManager::vfxData)
                                                                  .Method("Clear", &VfxManager::Clear);

// Marked noreturn so that the value-returning switches below can end with this call instead of a
// return. A value of 7 outside the enum ends the message with "Actual value was 7."
[[noreturn]] void ThrowTypeOutOfRange(EffectType type) {
  throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'type') Actual value was " +
                          std::to_string(static_cast<int>(type)) + ".");
}

const char* NameOf(EffectType type) {
  switch (type) {
    case EffectType::Blood: return "Blood";
    case EffectType::TentacleCollision: return "TentacleCollision";
  }
  ThrowTypeOutOfRange(type);
}

}  // namespace

void VfxManager::Awake() {
  RegisterNewest(this);
  Init();
}

void VfxManager::Init() {
  InitEffect(EffectType::Blood, BloodSlots);
  InitEffect(EffectType::TentacleCollision, TentacleCollisionSlots);
}

// A missing template leaves the pool empty without an error, and AddEffect then tries to make a
// copy on demand.
void VfxManager::InitEffect(EffectType type, int slot) {
  GetPoolByType(type).clear();
  for (int i = 0; i < slot; ++i)
    if (Engine::ParticleSystem* copy = AddCopy(type)) copy->gameObject().SetActive(false);
}

Engine::ParticleSystem* VfxManager::AddCopy(EffectType type) {
  const Engine::ParticleSystem* original = GetParticleSystemByType(type);
  if (!original) return nullptr;
  Engine::ParticleSystem* copy = Engine::Instantiate(original, &transform());
  if (copy) GetPoolByType(type).emplace_back(copy);
  return copy;
}

void VfxManager::AddEffect(Engine::Vector3 position, EffectType type) {
  Pool& pool = GetPoolByType(type);
  Engine::ParticleSystem* effect = nullptr;
  // Null entries are skipped, so a pooled object that no longer exists cannot be picked.
  for (const auto& member : pool)
    if (member && !member->isPlaying()) {
      effect = member.get();
      break;
    }
  // With five blood effects all playing, a sixth request adds a copy and the pool stays at six.
  // The warning is logged even when the missing template means that no copy was made.
  if (!effect) {
    effect = AddCopy(type);
    Engine::Debug::LogWarning(std::string("VfxManager: Init effect: ") + NameOf(type));
    if (!effect) return;
  }
  // Pooled copies rest inactive, so the object is switched on and moved to the new position before
  // it plays.
  effect->gameObject().SetActive(true);
  effect->transform().SetPosition(position);
  effect->Play();
}

void VfxManager::Clear() {
  ClearEffect(EffectType::Blood);
  ClearEffect(EffectType::TentacleCollision);
}

void VfxManager::ClearEffect(EffectType type) {
  for (const auto& effect : GetPoolByType(type)) {
    if (!effect) continue;
    effect->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
    effect->gameObject().SetActive(false);
  }
}

VfxManager::Pool& VfxManager::GetPoolByType(EffectType type) {
  switch (type) {
    case EffectType::Blood: return _bloodEffects;
    case EffectType::TentacleCollision: return _tentacleCollisionEffects;
  }
  ThrowTypeOutOfRange(type);
}

const Engine::ParticleSystem* VfxManager::GetParticleSystemByType(EffectType type) const {
  switch (type) {
    case EffectType::Blood: return vfxData ? vfxData->bloodExplosion.get() : nullptr;
    case EffectType::TentacleCollision: return vfxData ? vfxData->tentacleCollisionEffect.get() : nullptr;
  }
  ThrowTypeOutOfRange(type);
}

void VfxManager::AddFloatingText(Engine::Vector3 pos, Korvo::FloatingTextType type) {
  const LevelManager* level = LevelManager::Instance();
  if (!level || !level->currentDynamicObjects || !vfxData || !vfxData->floatingText) return;
  Weapons::FloatingText* text = Engine::Instantiate(vfxData->floatingText.get(), pos, Engine::Quaternion::identity(),
                                                    &level->currentDynamicObjects->transform());
  // The type is written after Instantiate returns, so code that runs during the copying still sees
  // the template's type.
  if (text) text->type = type;
}

}  // namespace Managers
