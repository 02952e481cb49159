/*
 * Declares `HeroHead` to the engine's data layer as a `HeroPiece` with a `type` field.
 */
#include "game/characters/hero_head.h"

#include "engine/data/declaration.h"

namespace Characters {
namespace {

const Engine::Declaration<HeroHead> heroHeadDeclaration =
    Engine::Declaration<HeroHead>("HeroHead").Base<HeroPiece>().Field("type", &HeroHead::type);

}  // namespace
}  // namespace Characters
