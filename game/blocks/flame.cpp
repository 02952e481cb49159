/*
 * Replaces the plain kill inherited from KillHazard with the one that also lights the hero.
 */
#include "game/blocks/flame.h"

#include "engine/data/declaration.h"
#include "game/blocks/hazard_kill.h"

namespace Blocks {
namespace {

const Engine::Declaration<Flame> flameDeclaration = Engine::Declaration<Flame>("Flame").Base<Block>();

}  // namespace

void Flame::OnTriggerEnter(Engine::Collider& other) { BurnTaggedCharacter(other); }

}  // namespace Blocks
