/*
 * Handles the deaths of the hero and the enemies, and looks up and unlocks hero skins. A hero's
 * death goes to the game manager as a loss, while an enemy's passes through the kill camera, the
 * counter and the kill event to the win check. Skins come from `heroSkins`, but ownership is held
 * apart in `unlockSkinIds`.
 */
#include "game/managers/character_manager.h"

#include <stdexcept>
#include <string>

#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "game/characters/hero.h"
#include "game/core/raise_event.h"
#include "game/enemies/enemy.h"
#include "game/managers/camera_manager.h"
#include "game/managers/game_manager.h"
#include "game/managers/level_manager.h"

namespace Managers {
namespace {

const Engine::Declaration<CharacterManager> characterManagerDeclaration =
    Engine::Declaration<CharacterManager>("CharacterManager")
        .Field("heroSkins", &CharacterManager::heroSkins)
        .Field("unlockSkinIds", &CharacterManager::unlockSkinIds)
        .Field("event_SaveData", &CharacterManager::event_SaveData)
        .Field("event_KillEnemy", &CharacterManager::event_KillEnemy)
        .Method("UnlockHeroSkin", &CharacterManager::UnlockHeroSkin);

// The kill camera armed by the win check one kill earlier: the slow close-up and the hero's
// thin outline.
void SwitchToKillCamera() {
  CameraManager* cameras = CameraManager::Instance();
  if (!cameras || !cameras->enableSlowCamera) return;
  cameras->EnableSlowCamera();
  if (const LevelManager* levels = LevelManager::Instance(); levels && levels->currentHero)
    levels->currentHero->ChangeOutlineWidth();
}

}  // namespace

void CharacterManager::OnKillCharacter(Characters::Character* character) {
  if (dynamic_cast<Characters::Hero*>(character)) {
    Engine::Debug::Log("Kill Hero");
    if (GameManager* game = GameManager::Instance()) game->Lose();
    return;
  }
  // A null pointer or a character that is neither hero nor enemy ends here and changes nothing.
  if (!dynamic_cast<Characters::Enemy*>(character)) return;
  Engine::Debug::Log("Kill Enemy");
  // Comes before the win check, so a kill camera armed by that check waits for the next kill.
  SwitchToKillCamera();
  // Raised before the event so that the number sent includes this kill: a count of 2 goes out as
  // 3.
  ++deadEnemiesCount;
  Korvo::RaiseEvent(event_KillEnemy, deadEnemiesCount);
  if (GameManager* game = GameManager::Instance()) game->CheckWinOrLose();
}

// Takes the first skin with this id, whatever its place in the list; null when none has it.
const HeroSkin* CharacterManager::GetHeroSkinById(int id) const {
  for (const HeroSkin* skin : heroSkins)
    if (skin && skin->id == id) return skin;
  return nullptr;
}

const HeroSkin* CharacterManager::GetHeroSkinByIndex(int index) const {
  // An empty list gives null for any index, but a filled one throws on a bad index: with 3 skins,
  // 0 to 2 are valid and 3 throws.
  if (heroSkins.empty()) return nullptr;
  if (index < 0 || index >= static_cast<int>(heroSkins.size()))
    throw std::out_of_range(
        "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index') "
        "Actual value was " +
        std::to_string(index) + ".");
  return heroSkins[static_cast<std::size_t>(index)];
}

// Keeps the order of `heroSkins` and leaves out null entries. Without an owned-skin list every
// skin counts as locked.
std::vector<const HeroSkin*> CharacterManager::GetHeroLockedSkins() const {
  std::vector<const HeroSkin*> locked;
  for (const HeroSkin* skin : heroSkins)
    if (skin && !IsUnlockHeroSkin(skin->id)) locked.push_back(skin);
  return locked;
}

bool CharacterManager::IsUnlockHeroSkin(int id) const { return unlockSkinIds && unlockSkinIds->Contains(id); }

void CharacterManager::UnlockHeroSkin(int id) {
  if (!unlockSkinIds) {
    Engine::Debug::LogWarning("CharacterManager: no owned-skin list; skin " + std::to_string(id) + " is not unlocked");
    return;
  }
  // A skin already owned is neither added twice nor saved again.
  if (unlockSkinIds->Contains(id)) return;
  // Added before the event, so listeners already find the new id in the list.
  unlockSkinIds->Add(id);
  Korvo::RaiseEvent(event_SaveData);
}

}  // namespace Managers
