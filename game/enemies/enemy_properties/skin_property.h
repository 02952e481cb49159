#pragma once

#include <vector>

#include "engine/rendering/material.h"
#include "game/enemies/enemy_properties/enemy_property.h"

namespace Characters::EnemyProperties {

// A random look: one of its materials put on every renderer of the owner.
class SkinProperty : public EnemyProperty<> {
 public:
  // One of `materials` at random (the only one when there is one); nothing without any.
  virtual void UseSkin();
  // `material` itself on every renderer of the owner.
  virtual void SetSkinByMaterial(Engine::Material* material);

  // The skins to choose from (level data; may be empty).
  std::vector<Engine::Material*> materials;
};

}  // namespace Characters::EnemyProperties
