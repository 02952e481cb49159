/*
 * Sets alpha and uniform scale directly or through tweens; Fade and Scale hand their tween back so
 * that callers can add an ease or a callback, or kill it.
 */
#include "game/ui/fader.h"

#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"

namespace Ui {

void Fader::SetAlpha(Engine::Graphic& graphic, float alpha) { graphic.color.a = alpha; }

Engine::Tween Fader::Fade(Engine::Graphic& graphic, float alpha, float duration) {
  // The lambdas run after this call has returned, so they hold the graphic's address.
  Engine::Graphic* target = &graphic;
  return Engine::Tweens::Fade([target] { return target->color; }, [target](Engine::Color c) { target->color = c; },
                              alpha, duration, target);
}

void Fader::SetScale(Engine::Transform& transform, float scale) {
  transform.SetLocalScale(Engine::Vector3(scale, scale, scale));
}

Engine::Tween Fader::Scale(Engine::Transform& transform, float scale, float duration) {
  return Engine::Tweens::Scale(transform, Engine::Vector3(scale, scale, scale), duration);
}

void Fader::PopIn(Engine::Graphic& graphic, float startScale, float duration, Engine::Ease ease) {
  // Scale and alpha each get their start value before their tween is made, so the entrance does
  // not begin from the graphic's present look.
  SetScale(graphic.transform(), startScale);
  Scale(graphic.transform(), 1.0f, duration).SetEase(ease);
  SetAlpha(graphic, 0.0f);
  Fade(graphic, 1.0f, duration).SetEase(ease);
}

}  // namespace Ui
