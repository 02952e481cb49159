/*
 * Declares Saw under the name "Blocks.Saw", with Block as its declared base.
 */
#include "game/blocks/saw.h"

#include "engine/data/declaration.h"

namespace Blocks {
namespace {

const Engine::Declaration<Saw> sawDeclaration = Engine::Declaration<Saw>("Blocks.Saw").Base<Block>();

}  // namespace
}  // namespace Blocks
