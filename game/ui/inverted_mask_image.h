#pragma once

#include "engine/ui/image.h"

namespace Ui {

// An image drawn only outside the mask above it: the cover that the level transition cuts open.
class InvertedMaskImage : public Engine::Image {
 public:
  // The image's masked material with the stencil test turned to "not equal".
  Engine::Material* GetMaterialForRendering() override;
};

}  // namespace Ui
