#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/rendering/material.h"
#include "engine/rendering/renderer.h"
#include "game/core/floating_text_type.h"

namespace Weapons {

// A word pop-up over a character. Each time it starts or is shown again it puts on a picture
// drawn at random from those of its type, and a shown-again pop-up's animation starts over.
class FloatingText : public Engine::Behaviour {
 public:
  // Draws a material of the current type and applies it as the renderer's own; an empty list
  // keeps the material shown.
  void SetMaterial();
  // The pictures of the current type; throws std::out_of_range for a value outside the type.
  const std::vector<const Engine::Material*>& GetMaterials() const;

  Korvo::FloatingTextType type = Korvo::FloatingTextType::Attention;
  std::vector<const Engine::Material*> attention;
  std::vector<const Engine::Material*> hit;
  std::vector<const Engine::Material*> bomb;
  std::vector<const Engine::Material*> miss;
  std::vector<const Engine::Material*> repel;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override { SetMaterial(); }

 private:
  Engine::Ref<Engine::Renderer> _renderer;
};

}  // namespace Weapons
