#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/rendering/material.h"
#include "game/core/hero_head_type.h"

namespace Managers {

// One skin of the hero: its id, the head it wears, its body and head materials, its shop
// pictures and the colour of its web ropes.
struct HeroSkin {
  int id = 0;
  // The hero's extra prop pieces show with this skin.
  bool isWomen = false;
  Korvo::HeroHeadType type = Korvo::HeroHeadType::Tv1;
  Engine::Material* bodySkin = nullptr;
  // Null keeps the head variant's own material.
  Engine::Material* headSkin = nullptr;
  std::string skinItemSprite;
  std::string skinItemLockedSprite;
  Engine::Color webColor = Engine::Color::white();
};

}  // namespace Managers
