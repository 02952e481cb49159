/*
 * Declares SpikeTrap under its own class name, with Block as its declared base.
 */
#include "game/blocks/spike_trap.h"

#include "engine/data/declaration.h"

namespace Blocks {
namespace {

const Engine::Declaration<SpikeTrap> spikeTrapDeclaration = Engine::Declaration<SpikeTrap>("SpikeTrap").Base<Block>();

}  // namespace
}  // namespace Blocks
