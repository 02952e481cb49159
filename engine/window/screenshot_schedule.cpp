/*
 * Draws each due shot into its own offscreen frame, saves it and then drops it from the list.
 */
#include "engine/window/screenshot_schedule.h"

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

void ScreenshotSchedule::AfterFrame() {
  const auto due = [](const Shot& shot) {
    // A frame number takes precedence over the time. A shot set for 0.5 s is already due at
    // 0.49995 s.
    return shot.frame ? Time::frameCount() >= *shot.frame : Time::time() + Tolerance >= shot.time;
  };
  for (const Shot& shot : shots_) {
    if (!due(shot)) continue;
    OffscreenFrame frame(Screen::width(), Screen::height());
    if (!frame.renderer()) continue;
    FrameDrawer(*frame.renderer()).Draw();
    if (!frame.SavePng(shot.file)) continue;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(Time::time()));
    Debug::Log("Screenshot " + shot.file + " at " + seconds + " s");
  }
  // The same test removes the shots just visited, including those that failed, so each is tried
  // once.
  std::erase_if(shots_, due);
}

}  // namespace Engine
