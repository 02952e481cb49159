#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Engine {

// PNG pictures of frames at given moments of game time or after given frames, drawn offscreen
// at the screen's size (no display needed). After each frame, every picture whose moment has
// come is drawn from that frame and written, in the order asked for.
class ScreenshotSchedule {
 public:
  struct Shot {
    float time = 0.0f;         // seconds of game time, when frame is not set
    std::optional<int> frame;  // after the frame of this number (Time::frameCount), when set
    std::string file;
  };

  explicit ScreenshotSchedule(std::vector<Shot> shots) : shots_(std::move(shots)) {}

  // Whether every picture is taken.
  bool empty() const { return shots_.empty(); }
  // Draws and writes the pictures now due ("Screenshot <file> at <t> s").
  void AfterFrame();

 private:
  std::vector<Shot> shots_;  // those not yet taken
};

}  // namespace Engine
