/*
 * Checks the desktop window and the mixer without a display or a sound card. The fixture selects
 * SDL's offscreen and dummy drivers, and the tests push SDL events and run whole frames to see
 * what reaches the engine's input, screen and application state. The mixer test needs no window
 * and counts sounding voices instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/window/desktop_window.h"
#include "engine/window/mixer_audio_backend.h"
#include "support/engine_fixture.h"

namespace {

// The window on SDL's offscreen video driver (drawn by the software renderer, so no graphics
// library is loaded) and the mixer on its dummy audio driver: no display, no sound card.
class DesktopWindowTest : public Testing::EngineTest {
 protected:
  DesktopWindowTest() {
    // These have to be set before a window or the mixer is opened, because SDL reads them when it
    // starts. The final 1 replaces a value already present in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  // The window event kind matters only for SDL_WINDOWEVENT; for SDL_QUIT it stays 0.
  static void Push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event event{};
    event.type = type;
    event.window.event = windowEvent;
    SDL_PushEvent(&event);
  }

  static void PushButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    // SDL counts y from the top of the window, unlike the engine's input.
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }

  // One frame as the program runs it.
  void Frame(Engine::DesktopWindow& window) {
    // Events are handled before the step so that the step sees them, and the window is presented
    // last so that it shows the state after the step.
    window.HandleEvents();
    Step();
    window.Present();
  }
};

TEST_F(DesktopWindowTest, OpensPortraitAndGivesTheScreenItsSize) {
  const auto window = Engine::DesktopWindow::Open("test", true);
  // An assertion rather than an expectation, since the tests that follow this pattern use the
  // window and could not go on without it.
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Engine::Screen::width(), Engine::DesktopWindow::DefaultWidth);
  EXPECT_EQ(Engine::Screen::height(), Engine::DesktopWindow::DefaultHeight);
}

TEST_F(DesktopWindowTest, MouseIsTheFirstTouchFromTheBottomLeft) {
  const auto window = Engine::DesktopWindow::Open("test", true);
  ASSERT_NE(window, nullptr);
  PushButton(SDL_MOUSEBUTTONDOWN, 100, 900);
  Frame(*window);
  EXPECT_TRUE(Engine::Input::GetMouseButtonDown(0));
  EXPECT_EQ(Engine::Input::mousePosition().x, 100.0f);
  // The y of 900 from the top becomes 960 - 900 = 60 from the bottom.
  EXPECT_EQ(Engine::Input::mousePosition().y, 60.0f);
  PushButton(SDL_MOUSEBUTTONUP, 100, 900);
  Frame(*window);
  EXPECT_TRUE(Engine::Input::GetMouseButtonUp(0));
}

TEST_F(DesktopWindowTest, FocusIsTheForegroundAndClosingQuits) {
  const auto window = Engine::DesktopWindow::Open("test", true);
  ASSERT_NE(window, nullptr);
  // From the second case on, each expects the opposite of the state before it, so an event that
  // had no effect would fail its case.
  const struct {
    Uint8 event;
    bool background;
  } cases[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true}, {SDL_WINDOWEVENT_FOCUS_GAINED, false},
               {SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_RESTORED, false}};
  for (const auto& c : cases) {
    Push(SDL_WINDOWEVENT, c.event);
    Frame(*window);
    EXPECT_EQ(Engine::Application::isInBackground(), c.background) << int(c.event);
  }
  // Losing focus or being minimised must not count as a wish to quit.
  EXPECT_FALSE(Engine::Application::isQuitRequested());
  Push(SDL_QUIT);
  Frame(*window);
  EXPECT_TRUE(Engine::Application::isQuitRequested());
}

TEST_F(DesktopWindowTest, MixerPlaysPausesAndStopsVoices) {
  const std::unique_ptr<Engine::AudioBackend> backend = Engine::MixerAudioBackend::Open();
  // The cast gives null both for a missing backend and for one of another type. The pointer only
  // borrows, and backend stays the owner.
  auto* mixer = dynamic_cast<Engine::MixerAudioBackend*>(backend.get());
  ASSERT_NE(mixer, nullptr) << "the dummy audio driver opens";
  // Long enough to be still sounding on a slow machine when the counts are read.
  const Engine::AudioClip clip("Jump", {{Engine::Waveform::Sine, 440, 440, 0.0f, 5.0f, 0.5f, 0.0f}});
  mixer->Start(1, "hero", clip, 0.8f, false);
  mixer->Start(2, "music", clip, 0.5f, true);
  EXPECT_EQ(mixer->playingCount(), 2);
  mixer->Pause(2);
  // A paused voice does not count as playing.
  EXPECT_EQ(mixer->playingCount(), 1);
  mixer->Resume(2);
  mixer->Stop(1);
  // Only voice 2 can be left, so the count of 1 also shows that Resume took effect.
  EXPECT_EQ(mixer->playingCount(), 1);
  mixer->Stop(2);
  mixer->Stop(3);  // never started: nothing happens
  EXPECT_EQ(mixer->playingCount(), 0);
}

}  // namespace
