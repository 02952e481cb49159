#pragma once

#include "engine/math/color.h"
#include "engine/rendering/outline.h"

namespace Characters {

// Every figure's, head's and prop's outline: on, visible parts only, opaque black, 0.75 wide
// unless the piece asks for another width.
inline void UseStandardOutline(Engine::Outline& outline, float width = 0.75f) {
  outline.SetEnabled(true);
  outline.SetMode(Engine::OutlineMode::OutlineVisible);
  outline.SetColor(Engine::Color::black());
  outline.SetWidth(width);
}

}  // namespace Characters
