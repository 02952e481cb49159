#pragma once

namespace Korvo {

// The word a floating text shows.
enum class FloatingTextType : int {
  Attention = 0,
  Hit = 1,
  Bomb = 2,
  Miss = 3,
  Repel = 4,
};

}  // namespace Korvo
