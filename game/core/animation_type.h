#pragma once

namespace Korvo {

// A common animator state; each value's name is the state's name.
enum class AnimationType : int {
  Idle = 0,
  Shoot = 1,
  Jump = 2,
  Fly = 3,
  Landing = 4,
  StandUp = 5,
  Dance = 6,
  Walk = 7,
  Turn = 8,
  Attack = 9,
  LookAround = 10,
  Run = 11,
  Aim = 12,
};

}  // namespace Korvo
