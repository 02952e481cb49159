#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "game/core/scene_instance.h"
#include "game/managers/hero_skin.h"

namespace Characters {
class Character;
}

namespace Managers {

// The play scene's bookkeeper of deaths and registry of the hero's skins.
class CharacterManager : public Engine::Behaviour, public Korvo::SceneInstance<CharacterManager> {
 public:
  // Told once per death, after the character is marked dead.
  void OnKillCharacter(Characters::Character* character);
  // The first skin of that id, in shop order, or null.
  const HeroSkin* GetHeroSkinById(int id) const;

  // Every skin, in shop order.
  std::vector<const HeroSkin*> heroSkins;
  // Enemies killed in the current attempt.
  int deadEnemiesCount = 0;

 protected:
  void Awake() override { RegisterIfEmpty(this); }
};

}  // namespace Managers
