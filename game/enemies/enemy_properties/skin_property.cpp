/*
 * Puts one material, drawn at random from a list or named by the caller, on the renderers of the
 * owner; the random path ends in the same setter as the direct one.
 */
#include "game/enemies/enemy_properties/skin_property.h"

#include "engine/core/random.h"
#include "engine/data/declaration.h"
#include "game/enemies/enemy.h"

namespace Characters::EnemyProperties {
namespace {

const Engine::Declaration<SkinProperty> skinPropertyDeclaration =
    Engine::Declaration<SkinProperty>("SkinProperty").Base<EnemyProperty<>>().Field("materials", &SkinProperty::materials);

}  // namespace

void SkinProperty::UseSkin() {
  if (materials.empty()) return;
  const int count = static_cast<int>(materials.size());
  // A single material is taken at index 0 without drawing a random number.
  SetSkinByMaterial(materials[static_cast<std::size_t>(count == 1 ? 0 : Engine::Random::Range(0, count))]);
}

void SkinProperty::SetSkinByMaterial(Engine::Material* material) {
  if (!enemy) return;
  for (const auto& renderer : enemy->renderers)
    if (renderer) renderer->SetSharedMaterial(material);
}

}  // namespace Characters::EnemyProperties
