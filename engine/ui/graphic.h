#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace Engine {

class Canvas;
class RectTransform;

// Something drawn on a canvas: a colour, and whether pointer ray casts stop on it. It adds a
// RectTransform to its object when it wakes without one.
class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  // Ray casts hit it whatever its alpha, as long as this is set.
  bool raycastTarget = true;

  RectTransform& rectTransform() const;
  Canvas* canvas() const;

 protected:
  void Awake() override;
};

}  // namespace Engine
