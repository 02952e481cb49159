/*
 * Finds the prop's outline in Awake and gives it the standard character style in Start, with this
 * prop's own width; a prop without an outline is left alone.
 */
#include "game/blocks/outline_block.h"

#include "engine/data/declaration.h"
#include "game/characters/outline_style.h"

namespace Blocks {
namespace {

const Engine::Declaration<OutlineBlock> outlineBlockDeclaration =
    Engine::Declaration<OutlineBlock>("OutlineBlock").Field("outlineWidth", &OutlineBlock::outlineWidth);

}  // namespace

void OutlineBlock::Awake() { _outline = Engine::Ref<Engine::Outline>(GetComponent<Engine::Outline>()); }

void OutlineBlock::Start() {
  if (_outline) Characters::UseStandardOutline(*_outline, outlineWidth);
}

}  // namespace Blocks
