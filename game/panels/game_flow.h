#pragma once

namespace Panels {

// The screens' way into the level flow: starting the level (or the tutorial before it).
class GameFlow {
 public:
  static void Play();
};

}  // namespace Panels
