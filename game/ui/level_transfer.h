#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"
#include "engine/tasks/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Ui {

// The overlay that covers the screen while the level underneath is swapped, then opens again:
// the logo grows and fades in with the mask's cut-out following it, and on closing the cut-out
// grows past the screen's edges. Its object is off while idle.
class LevelTransfer : public Engine::Behaviour {
 public:
  static constexpr float LogoShownScale = 1.1111112f;
  static constexpr float LogoClosedScale = 1.5f;
  static constexpr float MaskClosedScale = 15.0f;
  static constexpr float CloseDelay = 0.2f;

  // Switches the overlay on, covers, holds `idleTime` seconds, runs the action (if any),
  // waits CloseDelay and opens; the overlay switches itself off once open.
  void Play(float idleTime, std::function<void()> loadAction);
  void Show();
  void Close();

  Engine::Ref<Engine::Image> subBg;
  Engine::AnimationCurve scaleCurve;
  Engine::AnimationCurve fadeCurve;
  Engine::Ref<Engine::RectTransform> maskRectTransform;
  Engine::Ref<Engine::RectTransform> logoRectTransform;
  float showDuration = 0.3f;
  float closeDuration = 0.2f;
  // Between the start of the show and the start of the close.
  bool isShowing = false;

 protected:
  // The mask follows the logo while showing.
  void LateUpdate() override;

 private:
  Engine::Routine PlayRoutine(float idleTime, std::function<void()> loadAction);
  Engine::Image* logoImage() const;
};

}  // namespace Ui
