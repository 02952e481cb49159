#pragma once

#include "game/blocks/outline_block.h"

namespace Blocks {

// A wooden prop: its outline is always OutlineWidth wide.
class Wood final : public OutlineBlock {
 public:
  Wood() { outlineWidth = OutlineWidth; }

  static constexpr float OutlineWidth = 2.0f;
};

}  // namespace Blocks
