/*
 * Registers HeroProp with the engine's declarations and names HeroPiece as its base.
 */
#include "game/characters/hero_prop.h"

#include "engine/data/declaration.h"

namespace Characters {
namespace {

const Engine::Declaration<HeroProp> heroPropDeclaration = Engine::Declaration<HeroProp>("HeroProp").Base<HeroPiece>();

}  // namespace
}  // namespace Characters
