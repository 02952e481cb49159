#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/events/collection.h"
#include "engine/events/game_event.h"
#include "game/core/scene_instance.h"
#include "game/managers/hero_skin.h"

namespace Characters {
class Character;
}

namespace Managers {

// The play scene's bookkeeper of deaths (a dead hero loses the attempt, a dead enemy is
// counted, announced and followed by the win check) and the registry of the hero's skins in
// shop order with the owned ones.
class CharacterManager : public Engine::Behaviour, public Korvo::SceneInstance<CharacterManager> {
 public:
  // Told once per death, after the character is marked dead.
  void OnKillCharacter(Characters::Character* character);
  // The first skin of that id, in shop order, or null.
  const HeroSkin* GetHeroSkinById(int id) const;
  // Null for an empty list; throws std::out_of_range for an index outside it.
  const HeroSkin* GetHeroSkinByIndex(int index) const;
  // The skins not owned yet, in shop order, as a new list.
  std::vector<const HeroSkin*> GetHeroLockedSkins() const;
  bool IsUnlockHeroSkin(int id) const;
  // Adds a new id to the owned ones and asks for a save; an owned id changes nothing.
  void UnlockHeroSkin(int id);

  // Every skin, in shop order.
  std::vector<const HeroSkin*> heroSkins;
  // The owned skin ids: the saved game's collection.
  Engine::IntCollection* unlockSkinIds = nullptr;
  Engine::GameEvent* event_SaveData = nullptr;
  // Raised at every enemy death with the new kill count.
  Engine::IntGameEvent* event_KillEnemy = nullptr;
  // Enemies killed in the current attempt.
  int deadEnemiesCount = 0;

 protected:
  void Awake() override { RegisterIfEmpty(this); }
};

}  // namespace Managers
