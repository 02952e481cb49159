#pragma once

#include <string>
#include <vector>

#include "engine/ui/shape_part.h"

namespace Engine {

// The picture of a sprite, drawn from shapes (later parts over earlier ones), so icons and
// button faces are data: the asset "Sprites/<sprite name>". An asset: it lives for the run.
class SpriteShape {
 public:
  std::vector<ShapePart> parts;

  // The picture of the sprite called `sprite`, or null when it has none (then an image is drawn
  // as its flat colour).
  static const SpriteShape* Find(const std::string& sprite);
};

}  // namespace Engine
