#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/window/frame_drawer.h"

namespace Engine {

class WindowInput;

// The desktop window the game is played in (portrait, resizable). Each frame it turns the
// window's events into the run's: the left mouse button as the first touch, losing and
// regaining focus (or being minimised and restored) as going to and returning from the
// background, closing as quit (a full-screen stand-in ad takes the pointer while it shows), a new size as the screen's size (the canvas scales with it).
// After the frame it draws what the main camera and the canvases show.
class DesktopWindow {
 public:
  static constexpr int DefaultWidth = 540;
  static constexpr int DefaultHeight = 960;

  // Null, with the reason logged, when there is no display. SDL's offscreen and dummy video
  // drivers count as a display only when SDL_VIDEODRIVER names them (as tests do).
  // `takePointer`: the window's mouse becomes the run's input backend.
  static std::unique_ptr<DesktopWindow> Open(const std::string& title, bool takePointer,
                                             int width = DefaultWidth, int height = DefaultHeight);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Handles the events that came since the last call; before the frame is stepped.
  void HandleEvents();
  // Draws the frame and shows it; after the frame is stepped.
  void Present();
  SDL_Window& window() const { return *window_; }

 private:
  DesktopWindow(SDL_Window* window, SDL_Renderer* renderer, WindowInput* input);
  void Handle(const SDL_Event& event);
  void Resized();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  WindowInput* input_;  // owned by the input system; null when the pointer is not taken
  std::unique_ptr<FrameDrawer> drawer_;
  Uint64 lastPresent_ = 0;
};

}  // namespace Engine
