#pragma once

#include "engine/physics/collider.h"

namespace Characters {
class Character;
}

namespace Blocks {

// What the killing props do to a collider they touch: a live character on a collider tagged
// "Player" or "Enemy" dies. Returns the character killed, or null when nothing died.
Characters::Character* KillTaggedCharacter(const Engine::Collider& collider);

// Kills like KillTaggedCharacter; a hero killed so also catches fire.
void BurnTaggedCharacter(const Engine::Collider& collider);

}  // namespace Blocks
