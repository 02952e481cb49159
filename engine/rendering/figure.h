#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace Engine {

template <class T>
class Declaration;

enum class FigureShape { Capsule, Box };

// One solid of a figure, laid along a bone: from the bone to the bone named `to`, or without
// one to `end` in the bone's own space (the same point gives a ball). Bones are named as in the
// rig, or by the part after the rig's "prefix:".
struct FigureLimb {
  std::string bone;
  std::string to;
  Vector3 end;
  FigureShape shape = FigureShape::Capsule;
  float radius = 0.05f;  // half the width across the bone, world units at scale 1
  float depth = 0.0f;    // boxes: half the thickness; 0 is the radius
  int material = 0;      // the renderer's material slot (past the last: the last)
  Color tint = Color::white();  // multiplies the material's colour
};

// How a skinned character is drawn: a solid per limb of its rig, in the colours of its
// renderer's materials. An asset shared by every character of a build.
// Files: {"type": "Figure", "fields": {"limbs": [{"bone", "to" | "end", "shape", "radius", ...}]}}.
class Figure {
 public:
  const std::vector<FigureLimb>& limbs() const { return limbs_; }
  void SetLimbs(std::vector<FigureLimb> limbs) { limbs_ = std::move(limbs); }

 private:
  static const Declaration<Figure> declaration_;

  std::vector<FigureLimb> limbs_;
};

}  // namespace Engine
