#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace Engine {
namespace {

constexpr float kOvershoot = 1.70158f;
// The in-out back ease scales the overshoot so each half overshoots as the in and out forms.
constexpr float kInOutOvershoot = kOvershoot * 1.525f;

float InQuad(float u) { return u * u; }
float InCubic(float u) { return u * u * u; }
float InSine(float u) { return 1.0f - std::cos(u * Mathf::PI / 2.0f); }
float Back(float u, float s) { return u * u * ((s + 1.0f) * u - s); }
float InBack(float u) { return Back(u, kOvershoot); }
float InBackWide(float u) { return Back(u, kInOutOvershoot); }

// The out and in-out forms of an in ease.
float Out(float (*in)(float), float u) { return 1.0f - in(1.0f - u); }
float InOut(float (*in)(float), float u) {
  return u < 0.5f ? in(2.0f * u) / 2.0f : 1.0f - in(2.0f - 2.0f * u) / 2.0f;
}

}  // namespace

float Evaluate(Ease ease, float u) {
  switch (ease) {
    case Ease::Linear: return u;
    case Ease::InQuad: return InQuad(u);
    case Ease::OutQuad: return Out(InQuad, u);
    case Ease::InOutQuad: return InOut(InQuad, u);
    case Ease::InCubic: return InCubic(u);
    case Ease::OutCubic: return Out(InCubic, u);
    case Ease::InOutCubic: return InOut(InCubic, u);
    case Ease::InSine: return InSine(u);
    case Ease::OutSine: return Out(InSine, u);
    case Ease::InOutSine: return InOut(InSine, u);
    case Ease::InBack: return InBack(u);
    case Ease::OutBack: return Out(InBack, u);
    case Ease::InOutBack: return InOut(InBackWide, u);
  }
  return u;
}

}  // namespace Engine
