#pragma once

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace Engine {

enum class OutlineMode { OutlineAll, OutlineVisible, OutlineHidden, OutlineAndSilhouette, SilhouetteOnly };

// A coloured outline drawn around the meshes of its object and its children.
class Outline final : public Behaviour {
 public:
  OutlineMode mode() const { return mode_; }
  void SetMode(OutlineMode mode) { mode_ = mode; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float width() const { return width_; }
  // Negative widths are taken as 0.
  void SetWidth(float width) { width_ = std::max(width, 0.0f); }
  // Out of line, with the declaration, so that the declaration is linked wherever the class is.
  ~Outline() override;

 private:
  OutlineMode mode_ = OutlineMode::OutlineAll;
  Color color_ = Color::white();
  float width_ = 2.0f;
};

}  // namespace Engine
