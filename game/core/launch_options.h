#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Korvo {

// What the game program was asked to do on its command line.
struct LaunchOptions {
  // A picture of the frame at a moment of game time or after a frame.
  struct Screenshot {
    float time = 0.0f;          // seconds of game time, when frame is not set
    std::optional<int> frame;   // the frame's number (`90f`), when set
    std::string file;  // a PNG
  };

  // `--help`: print Help() and do nothing else.
  bool help = false;
  // Without a window (`--headless`); else in a window when there is a display.
  bool headless = false;
  // Quit after this many seconds of game time; none: run until the game quits.
  std::optional<float> seconds;
  std::string dataDir;     // save store, device id and analytics file; empty: the default
  std::string inputFile;   // scripted touches; empty: none
  std::string configFile;  // settings of the stand-in services; empty: their defaults
  std::string logFile;     // a copy of the log; empty: the terminal only
  std::string level;       // a level template played for every level; empty: each level's own
  std::vector<Screenshot> screenshots;  // `--screenshot T FILE`, any number, drawn offscreen

  // The options of `arguments` (the program's name left out); nothing, with `error` set, for an
  // unknown option, a missing value or a number that does not read.
  static std::optional<LaunchOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
  static const char* Usage();
  // Usage() and one line for each option.
  static const char* Help();
};

}  // namespace Korvo
