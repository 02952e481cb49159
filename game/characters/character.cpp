#include "game/characters/character.h"

#include "engine/data/declaration.h"
#include "game/managers/character_manager.h"

namespace Characters {
namespace {

const Engine::Declaration<Character> characterDeclaration =
    Engine::Declaration<Character>("Character").Field("outlines", &Character::outlines);

}  // namespace

Character::~Character() = default;

void Character::SetDead() {
  isDead = true;
  if (Managers::CharacterManager* characters = Managers::CharacterManager::Instance())
    characters->OnKillCharacter(this);
}

}  // namespace Characters
