#pragma once

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace Ui {

// Alpha and uniform-scale steps of the screens' animations, at once or as tweens in game time.
class Fader {
 public:
  static void SetAlpha(Engine::Graphic& graphic, float alpha);
  static Engine::Tween Fade(Engine::Graphic& graphic, float alpha, float duration);
  static void SetScale(Engine::Transform& transform, float scale);
  static Engine::Tween Scale(Engine::Transform& transform, float scale, float duration);
  // A title's entrance: from `startScale` and transparent to its size and opaque, out-cubic
  // unless another ease is named.
  static void PopIn(Engine::Graphic& graphic, float startScale, float duration, Engine::Ease ease = Engine::Ease::OutCubic);
};

}  // namespace Ui
