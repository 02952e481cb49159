#pragma once

#include "engine/math/color.h"
#include "engine/rendering/outline.h"

namespace Characters {

// Every figure's and head's standard outline: on, visible parts only, opaque black, 0.75 wide.
inline void UseStandardOutline(Engine::Outline& outline) {
  outline.SetEnabled(true);
  outline.SetMode(Engine::OutlineMode::OutlineVisible);
  outline.SetColor(Engine::Color::black());
  outline.SetWidth(0.75f);
}

}  // namespace Characters
