#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/rendering/material.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/outline.h"

namespace Characters {

// A mesh the hero wears over its body (a head variant or a prop piece): it takes the skin's
// material and keeps the standard outline of its own.
class HeroPiece : public Engine::Behaviour {
 public:
  // The renderer's own material becomes a copy of `material`. A piece whose object was never
  // active finds its renderer here.
  void UseSkin(const Engine::Material* material);
  void EnableOutline();

 protected:
  void Awake() override;
  void Start() override { EnableOutline(); }

 private:
  void FindComponents();

  Engine::Ref<Engine::MeshRenderer> _meshRenderer;
  Engine::Ref<Engine::Outline> _outline;
};

}  // namespace Characters
