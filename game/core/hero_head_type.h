#pragma once

namespace Korvo {

// The head a skin puts on the hero; the numbers are not consecutive.
enum class HeroHeadType : int {
  Tv1 = 0,
  Tv2 = 1,
  Tv3 = 3,
  Tv4 = 4,
  Speaker1 = 20,
  Speaker2 = 21,
  Speaker3 = 22,
  Speaker4 = 23,
  Cctv = 31,
  Camera = 32,
  Robot = 33,
  Spider = 100,
};

}  // namespace Korvo
