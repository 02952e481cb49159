#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "game/core/screen_ratio.h"

namespace Ui {

// Zooms the main and slow cameras in once, on creation, on the screen shapes less tall than
// the game was laid out for.
class AspectRatio : public Engine::Behaviour {
 public:
  // The change of orthographic size for a shape; none for the shapes left alone.
  static std::optional<float> SizeChange(Korvo::ScreenAspectRatio ratio);

 protected:
  void Awake() override;
};

}  // namespace Ui
