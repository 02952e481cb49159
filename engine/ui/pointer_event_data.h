#pragma once

#include "engine/math/vector2.h"

namespace Engine {

class GameObject;

// What a pointer handler is told: where the pointer is and where it was pressed (screen
// pixels), its movement since the previous frame, and the objects taking part. The pointers
// live only for the call.
struct PointerEventData {
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;
  GameObject* pointerPress = nullptr;  // the object that took the press
  GameObject* pointerDrag = nullptr;   // the object that takes the drag
  bool dragging = false;
};

}  // namespace Engine
