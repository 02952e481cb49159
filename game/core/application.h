#pragma once

namespace Korvo {

// The game's entry: builds the run and steps frames of 1/60 s without a window.
class Application {
 public:
  // Returns the process exit code.
  int RunHeadless(float seconds);
};

}  // namespace Korvo
