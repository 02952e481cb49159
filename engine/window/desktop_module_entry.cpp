// The entry point of the window module (see DesktopModule).
#include "engine/platform/desktop_module.h"
#include "engine/window/desktop_window.h"
#include "engine/window/mixer_audio_backend.h"
#include "engine/window/screenshot_schedule.h"

namespace Engine {
namespace {

// Owns the window and forwards to it, so the module's interface needs no SDL types.
class ModuleWindow final : public DesktopModule::Window {
 public:
  explicit ModuleWindow(std::unique_ptr<DesktopWindow> window) : window_(std::move(window)) {}
  void HandleEvents() override { window_->HandleEvents(); }
  void Present() override { window_->Present(); }

 private:
  std::unique_ptr<DesktopWindow> window_;
};

std::unique_ptr<DesktopModule::Window> OpenWindow(const std::string& title, bool takePointer) {
  std::unique_ptr<DesktopWindow> window = DesktopWindow::Open(title, takePointer);
  // A failed open stays null instead of becoming a wrapper around nothing, so the caller can tell
  // there is no window.
  return window ? std::make_unique<ModuleWindow>(std::move(window)) : nullptr;
}

void TakePictures(ScreenshotSchedule& schedule) { schedule.AfterFrame(); }

const DesktopModule::Api kApi{&OpenWindow, &MixerAudioBackend::Open, &TakePictures};

}  // namespace
}  // namespace Engine

// C linkage keeps the symbol name unmangled for lookup by name. The table is static, so callers
// must not free it.
extern "C" const Engine::DesktopModule::Api* WebswingDesktopModule() { return &Engine::kApi; }
