#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "game/core/launch_options.h"

namespace Engine {
class Runtime;
}

namespace Korvo {

// The game program: sets up the run from its options, starts in the loading scene and steps
// frames of 1/60 s, in a window (drawn and paced to the screen) or, headless, as fast as it can.
class Application {
 public:
  static constexpr const char* LoadingScene = "Loading";
  static constexpr const char* MainScene = "Main";
  static constexpr float FrameTime = 1.0f / 60.0f;
  // Game seconds of the headless run that stands in for a window on a machine without a display.
  static constexpr float FallbackSeconds = 20.0f;

  // `builtInAssets` is used when the working folder has no "assets" folder.
  Application(LaunchOptions options, std::filesystem::path builtInAssets);

  // 0 at the end of the run; 1, with the reason on standard error, when the game's data or a
  // file named on the command line cannot be read, or pictures are asked for and the window
  // module cannot be loaded.
  int Run();

 private:
  // Empty when everything the run needs can be read; else why not.
  std::string CheckData() const;
  // Sets the run up from the options and plays it from the loading scene to its end; the
  // run's exit code.
  int Play(Engine::Runtime& runtime) const;
  // The headless run's speed, a maintainer's figure: frames, game seconds, and the wall
  // seconds since the program set out (start-up included, the exit not).
  void LogSpeed() const;

  std::chrono::steady_clock::time_point started_;
  LaunchOptions options_;
  std::filesystem::path assets_;
};

}  // namespace Korvo
