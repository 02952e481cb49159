/*
 * Opens an SDL window, feeds its events to the run and shows each finished frame. Open tries the
 * display, the window and the renderer in turn and undoes the earlier steps when one fails, so a
 * DesktopWindow that exists has both. HandleEvents passes each event to Handle, where a mouse
 * event goes to the ad overlay before the input backend. Present draws through drawer_, which also
 * holds the overlay's state that Handle asks about.
 */
#include "engine/window/desktop_window.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/diagnostics/debug.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/window/window_input.h"

namespace Engine {
namespace {

// Whether SDL picked a driver that shows nothing on its own (it falls back to them when there
// is no display) without being asked for it.
bool NoDisplay() {
  // SDL reports null while no video driver is running, and a string_view cannot be built from
  // null.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // With SDL_VIDEODRIVER=dummy the dummy driver counts as a display; the same driver chosen by SDL
  // itself does not.
  return (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked);
}

constexpr Uint64 FrameMilliseconds = 16;

bool HasEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to an empty string counts as unset.
  return value && *value;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string& title, bool takePointer, int width, int height) {
  // Without any display to talk to, SDL is not even asked: its probes would print their own
  // complaints to the terminal.
  if (!HasEnvironment("DISPLAY") && !HasEnvironment("WAYLAND_DISPLAY") && !HasEnvironment("SDL_VIDEODRIVER")) {
    Debug::LogWarning("No display: running headless");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Debug::LogWarning(std::string("No display (") + SDL_GetError() + "): running headless");
    return nullptr;
  }
  if (NoDisplay()) {
    Debug::LogWarning("No display: running headless");
    // Balances the successful init above, as the failure path below does too.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  // Falls back to software drawing when no renderer with vertical sync can be made; Present paces
  // the frames in that case.
  if (!renderer) renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    Debug::LogWarning(std::string("No window (") + SDL_GetError() + "): running headless");
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  WindowInput* input = nullptr;
  if (takePointer) {
    auto backend = std::make_unique<WindowInput>();
    // The plain pointer is taken before the move hands ownership to the input system, so it must
    // not be used after that backend is replaced.
    input = backend.get();
    Runtime::Current().GetSystem<InputSystem>().SetBackend(std::move(backend));
  }
  return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, renderer, input));
}

DesktopWindow::DesktopWindow(SDL_Window* window, SDL_Renderer* renderer, WindowInput* input)
    : window_(window), renderer_(renderer), input_(input), drawer_(std::make_unique<FrameDrawer>(*renderer)) {
  // Publishes the real size at once, since no size event need arrive before the first frame.
  Resized();
}

DesktopWindow::~DesktopWindow() {
  // The drawer holds a reference to the renderer, so it goes first; then the renderer before its
  // window.
  drawer_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::Resized() {
  int width = 0, height = 0;
  // Output pixels, which can exceed the window's size on high-density screens.
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  FrameDrawer::UseScreenSize(width, height);
}

void DesktopWindow::HandleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void DesktopWindow::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      Application::Quit();
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
        Application::SetInBackground(true);
      else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_RESTORED)
        Application::SetInBackground(false);
      else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Resized();
      return;
    default:
      break;
  }
  const bool press = event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT;
  const bool release = event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT;
  // Other buttons are ignored, and without an input backend the mouse does nothing at all.
  if (!input_ || !(press || release || event.type == SDL_MOUSEMOTION)) return;
  // Window points to output pixels (they differ on high-density screens), origin at the bottom.
  int windowWidth = 1, windowHeight = 1, width = 1, height = 1;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
  const int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
  // A 540 x 960 window with 1080 x 1920 output turns a click at (100, 200) into (200, 1520): both
  // are doubled, then y is flipped.
  const Vector2 position{static_cast<float>(x) * width / windowWidth,
                         static_cast<float>(height) - static_cast<float>(y) * height / windowHeight};
  const PointerInput input{press ? PointerAction::Press : release ? PointerAction::Release : PointerAction::Move,
                           position};
  // What a full-screen ad takes never reaches the game.
  if (!drawer_->ads().TakesPointer(input)) input_->Queue(input);
}

void DesktopWindow::Present() {
  drawer_->Draw();
  SDL_RenderPresent(renderer_);
  // Paces a window without vertical sync to about 60 frames a second; game time is fixed.
  const Uint64 elapsed = SDL_GetTicks64() - lastPresent_;
  // If 5 ms have passed since the last present, it waits 11 more; a frame of 16 ms or longer does
  // not wait.
  if (elapsed < FrameMilliseconds) SDL_Delay(static_cast<Uint32>(FrameMilliseconds - elapsed));
  // Read again after the delay, so the wait is not counted towards the next frame.
  lastPresent_ = SDL_GetTicks64();
}

}  // namespace Engine
