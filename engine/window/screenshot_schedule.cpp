#include "engine/window/screenshot_schedule.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/diagnostics/debug.h"
#include "engine/platform/screen.h"
#include "engine/window/frame_drawer.h"
#include "engine/window/offscreen_frame.h"

namespace Engine {
namespace {

constexpr float Tolerance = 1e-4f;  // a frame this close before the moment counts as it

}  // namespace

ScreenshotSchedule::ScreenshotSchedule(std::vector<Shot> shots) : shots_(std::move(shots)) {
  std::stable_sort(shots_.begin(), shots_.end(), [](const Shot& a, const Shot& b) { return a.time < b.time; });
}

float ScreenshotSchedule::lastTime() const { return shots_.empty() ? 0.0f : shots_.back().time; }

void ScreenshotSchedule::AfterFrame() {
  while (next_ < shots_.size() && Time::time() + Tolerance >= shots_[next_].time) {
    const Shot& shot = shots_[next_++];
    OffscreenFrame frame(Screen::width(), Screen::height());
    if (!frame.renderer()) continue;
    FrameDrawer(*frame.renderer()).Draw();
    if (!frame.SavePng(shot.file)) continue;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(Time::time()));
    Debug::Log("Screenshot " + shot.file + " at " + seconds + " s");
  }
}

}  // namespace Engine
