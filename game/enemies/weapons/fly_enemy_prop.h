#pragma once

#include "engine/core/ref.h"
#include "engine/rendering/material.h"
#include "engine/rendering/mesh_renderer.h"
#include "game/enemies/weapons/enemy_weapon.h"

namespace Weapons {

// A part a flyer carries: it blinks with the flyer, is thrown by its blast and drops at its death.
class FlyEnemyProp final : public EnemyWeapon {
 public:
  void SetMaterial(Engine::Material* material) const;
  // Back to the mesh's own material.
  void ResetMaterial() const;

  // The part's visible mesh (scene data).
  Engine::Ref<Engine::MeshRenderer> meshRenderer;

  static constexpr float OutlineWidth = 2.0f;

 protected:
  void Awake() override;
  void Start() override { EnableOutline(OutlineWidth); }

 private:
  Engine::Material* _oldMaterial = nullptr;
};

}  // namespace Weapons
