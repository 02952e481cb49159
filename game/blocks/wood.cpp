#include "game/blocks/wood.h"

#include "engine/data/declaration.h"

namespace Blocks {
namespace {

// The width is not level data.
const Engine::Declaration<Wood> woodDeclaration = Engine::Declaration<Wood>("Wood");

}  // namespace
}  // namespace Blocks
