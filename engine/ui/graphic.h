#pragma once

#include "engine/core/behaviour.h"
#include "engine/rendering/material.h"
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
  // The material the canvas draws this graphic with: the graphic's own, its stencil settings
  // ("_Stencil", "_StencilComp", "_StencilOp", "_ColorMask") set by the masks above it and on it.
  virtual Material* GetMaterialForRendering();

 protected:
  void Awake() override;

 private:
  Material renderMaterial_{"Canvas"};
};

}  // namespace Engine
