#pragma once

namespace Engine {

// The shape of a tween's progress. Back eases overshoot by 1.70158.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
};

// The game's one default ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for a linear progress u in 0..1 (0 at 0, 1 at 1).
float Evaluate(Ease ease, float u);

}  // namespace Engine
