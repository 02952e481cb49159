#pragma once

namespace Korvo {

// What the hero stands on, hangs from or flies through; the name begins its state names.
enum class PlaceType : int {
  Ground = 0,
  Wall = 1,
  Ceil = 2,
  Air = 3,
};

}  // namespace Korvo
