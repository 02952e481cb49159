/*
 * Gives the switch methods empty bodies, so a derived prop overrides only what it needs.
 */
#include "game/blocks/block.h"

#include "engine/data/declaration.h"

namespace Blocks {
namespace {

const Engine::Declaration<Block> blockDeclaration = Engine::Declaration<Block>("Block").Field("enable", &Block::enable);

}  // namespace

void Block::Enable(bool) {}

void Block::Disable(bool) {}

}  // namespace Blocks
