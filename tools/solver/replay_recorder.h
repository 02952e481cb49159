#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/scripted_input.h"

namespace Solver {

// A line of shots played through the whole game, as the game program plays it.
struct Recording {
  bool won = false;
  // Every touch, with the frame it was made in: the tap on the home screen, then the shots.
  std::vector<Engine::ScriptedInput::Step> touches;
  // Frames the recorded run lasted, through the win screen's appearance.
  int frames = 0;
};

// Plays a solver's line through the game as a returning player on that level would meet it:
// the loading scene over a data folder whose save holds the level, "Main", the home screen's
// tap, then each shot from the hero's idle. The touches it made, written as a touches file,
// replay the same run through the game program (`--data-dir` a folder with the same save).
class ReplayRecorder {
 public:
  explicit ReplayRecorder(std::filesystem::path assets) : assets_(std::move(assets)) {}

  Recording Record(int level, const std::vector<float>& shots) const;

  // Writes `folder`/save.json: a saved game on `level` with the tutorial closed.
  static void WriteSave(const std::filesystem::path& folder, int level);
  // The touches file: `comment` lines, then one `FRAMEf press|release X Y` line a touch.
  static bool WriteTouches(const std::filesystem::path& file, const std::vector<Engine::ScriptedInput::Step>& touches,
                           const std::vector<std::string>& comment);

 private:
  std::filesystem::path assets_;
};

}  // namespace Solver
