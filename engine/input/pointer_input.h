#pragma once

#include "engine/math/vector2.h"

namespace Engine {

enum class PointerAction { Press, Move, Release };

// One change of the first touch as a backend reports it: a press, a move or a release at a
// position in screen pixels (origin at the bottom left).
struct PointerInput {
  PointerAction action = PointerAction::Move;
  Vector2 position;
};

}  // namespace Engine
