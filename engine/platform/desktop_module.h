#pragma once

#include <memory>
#include <string>

namespace Engine {

class AudioBackend;
class ScreenshotSchedule;

// The desktop window, its sound and the offscreen pictures live in a module of their own
// ("libwebswing_window.so" beside the program, linked with SDL and its libraries), loaded the
// first time one of them is asked for, so a headless run without pictures never loads the
// window and sound libraries. The module takes the engine from the program that loads it.
class DesktopModule {
 public:
  // A window the frames are shown in (see DesktopWindow).
  class Window {
   public:
    virtual ~Window() = default;
    virtual void HandleEvents() = 0;
    virtual void Present() = 0;
  };

  // What the module gives; the name of its one entry point is EntryPoint.
  struct Api {
    // Null, with the reason logged, when there is no display (DesktopWindow::Open).
    std::unique_ptr<Window> (*openWindow)(const std::string& title, bool takePointer);
    // The sound device, or the recording backend when there is none (MixerAudioBackend::Open).
    std::unique_ptr<AudioBackend> (*openSound)();
    // Draws and writes the pictures now due (ScreenshotSchedule::AfterFrame).
    void (*takePictures)(ScreenshotSchedule& schedule);
  };
  static constexpr const char* EntryPoint = "WebswingDesktopModule";
  static constexpr const char* FileName = "libwebswing_window.so";

  // The module's entry points, loaded on the first call; null, with the reason logged, when it
  // cannot be loaded.
  static const Api* Load();
};

}  // namespace Engine
