#pragma once

namespace Korvo {

// The face of a surface's bounds a point lies on (sides are walls, the underside a ceiling,
// the top ground); also the hand of a web rope.
enum class PositionType : int {
  Left = 0,
  Right = 1,
  Bottom = 2,
  Above = 3,
};

}  // namespace Korvo
