#include "game/managers/character_manager.h"

#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "game/characters/hero.h"
#include "game/enemies/enemy.h"

namespace Managers {
namespace {

const Engine::Declaration<CharacterManager> characterManagerDeclaration =
    Engine::Declaration<CharacterManager>("CharacterManager").Field("heroSkins", &CharacterManager::heroSkins);

}  // namespace

void CharacterManager::OnKillCharacter(Characters::Character* character) {
  if (dynamic_cast<Characters::Hero*>(character)) {
    Engine::Debug::Log("Kill Hero");
  } else if (dynamic_cast<Characters::Enemy*>(character)) {
    Engine::Debug::Log("Kill Enemy");
    ++deadEnemiesCount;
  }
}

const HeroSkin* CharacterManager::GetHeroSkinById(int id) const {
  for (const HeroSkin* skin : heroSkins)
    if (skin && skin->id == id) return skin;
  return nullptr;
}

}  // namespace Managers
