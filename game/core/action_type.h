#pragma once

namespace Korvo {

// The kind of the hero's current action.
enum class ActionType : int {
  Move = 0,
  Attack = 1,
};

}  // namespace Korvo
