#pragma once

#include <string>
#include <vector>

namespace Engine {

// PNG pictures of frames at given moments of game time, drawn offscreen at the screen's size
// (no display needed). After each frame, every picture whose time has come is drawn from
// that frame and written, earliest first.
class ScreenshotSchedule {
 public:
  struct Shot {
    float time = 0.0f;  // seconds of game time
    std::string file;
  };

  explicit ScreenshotSchedule(std::vector<Shot> shots);

  bool empty() const { return next_ >= shots_.size(); }
  // The latest moment asked for; 0 with none.
  float lastTime() const;
  // Draws and writes the pictures due by the current game time ("Screenshot <file> at <t> s").
  void AfterFrame();

 private:
  std::vector<Shot> shots_;
  std::size_t next_ = 0;
};

}  // namespace Engine
