/*
 * Covers the screen, runs an action behind the cover and then opens it again. Play switches the
 * object on and starts a routine that calls Show, waits, runs the action, waits again and calls
 * Close. While isShowing is set, LateUpdate makes the mask follow the logo's scale; Close clears
 * it and gives the mask a tween of its own, whose end switches the object off.
 */
#include "game/ui/level_transfer.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/tasks/delay_wait.h"
#include "engine/tween/tweens.h"
#include "game/ui/fader.h"

namespace Ui {
namespace {

const Engine::Declaration<LevelTransfer> levelTransferDeclaration =
    Engine::Declaration<LevelTransfer>("LevelTransfer")
        .Field("subBg", &LevelTransfer::subBg)
        .Field("scaleCurve", &LevelTransfer::scaleCurve)
        .Field("fadeCurve", &LevelTransfer::fadeCurve)
        .Field("maskRectTransform", &LevelTransfer::maskRectTransform)
        .Field("logoRectTransform", &LevelTransfer::logoRectTransform)
        .Field("showDuration", &LevelTransfer::showDuration)
        .Field("closeDuration", &LevelTransfer::closeDuration);

// An editor curve left empty keeps the default ease.
Engine::Tween& Eased(Engine::Tween& tween, const Engine::AnimationCurve& curve) {
  if (curve.length() > 0) tween.SetEase(curve);
  return tween;
}

}  // namespace

void LevelTransfer::Play(float idleTime, std::function<void()> loadAction) {
  gameObject().SetActive(true);
  StartRoutine(PlayRoutine(idleTime, std::move(loadAction)));
}

// The action is taken by value, so the routine keeps its own after Play has returned.
Engine::Routine LevelTransfer::PlayRoutine(float idleTime, std::function<void()> loadAction) {
  Show();
  // With a showDuration of 0.5 and an idleTime of 1, the action runs after 1.5 seconds, when the
  // cover's tweens have had their full time.
  co_await Engine::WaitForSeconds(showDuration + idleTime);
  if (loadAction) loadAction();
  co_await Engine::WaitForSeconds(CloseDelay);
  Close();
}

Engine::Image* LevelTransfer::logoImage() const {
  return logoRectTransform ? logoRectTransform->GetComponent<Engine::Image>() : nullptr;
}

void LevelTransfer::Show() {
  gameObject().SetActive(true);
  if (logoRectTransform) {
    Engine::Transform& logo = logoRectTransform->transform();
    Fader::SetScale(logo, 0.0f);
    // Held in a variable because Eased takes a reference that cannot bind to a temporary.
    Engine::Tween grow = Fader::Scale(logo, LogoShownScale, showDuration);
    Eased(grow, scaleCurve);
  }
  if (Engine::Image* image = logoImage()) {
    image->color = Engine::Color(1, 1, 1, 0);
    Engine::Tween fade = Fader::Fade(*image, 1.0f, showDuration);
    Eased(fade, fadeCurve);
  }
  if (subBg) {
    Fader::SetAlpha(*subBg, 0.0f);
    Fader::Fade(*subBg, 1.0f, showDuration);
  }
  isShowing = true;
}

void LevelTransfer::Close() {
  if (Engine::Image* image = logoImage()) {
    image->color = Engine::Color::white();
    // A closeDuration of 2 fades the logo in 0.3 seconds and scales it in 1, while the mask takes
    // the full 2.
    Engine::Tween fade = Fader::Fade(*image, 0.0f, closeDuration * 0.15f);
    Eased(fade, fadeCurve);
  }
  if (logoRectTransform) {
    Engine::Transform& logo = logoRectTransform->transform();
    Fader::SetScale(logo, 1.0f);
    Fader::Scale(logo, LogoClosedScale, closeDuration * 0.5f);
  }
  // The callback holds a reference to the object and checks it, since the object may be gone when
  // the tween ends.
  const Engine::Ref<Engine::GameObject> overlay = &gameObject();
  const auto switchOff = [overlay] {
    if (overlay) overlay->SetActive(false);
  };
  if (maskRectTransform) {
    Engine::Transform& mask = maskRectTransform->transform();
    Fader::SetScale(mask, 1.0f);
    Fader::Scale(mask, MaskClosedScale, closeDuration).OnComplete(switchOff);
  } else {
    // With no mask to scale, an empty tween serves as the timer, so the object still goes off
    // after closeDuration.
    Engine::Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, closeDuration, this).OnComplete(switchOff);
  }
  if (subBg) Fader::SetAlpha(*subBg, 0.0f);
  // Left set, LateUpdate would go on copying the logo's scale over the mask's own tween.
  isShowing = false;
}

void LevelTransfer::LateUpdate() {
  if (isShowing && maskRectTransform && logoRectTransform)
    maskRectTransform->transform().SetLocalScale(logoRectTransform->transform().localScale());
}

}  // namespace Ui
