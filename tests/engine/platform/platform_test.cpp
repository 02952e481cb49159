/*
 * Runs the platform layer without a real device and checks its screen values, device identifier,
 * pause messages, haptics and opening of URLs. The fixture points the platform system at a fresh
 * folder before each test body, so what is kept on disk stays within one test. Calls are judged by
 * the state they leave, by the log and, for the URL opener, by a file that a real child process
 * writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/screen.h"
#include "engine/platform/temp_folder.h"
#include "support/engine_fixture.h"

namespace {

using Engine::Application;
using Engine::PlatformSystem;

// Keeps every value in order of arrival, so a test can compare the whole sequence and notice a
// repeated message.
class PauseRecorder : public Engine::Behaviour {
 public:
  std::vector<bool> pauses;

 protected:
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class PlatformTest : public Testing::EngineTest {
 protected:
  // Members are built before the constructor's body runs, so the folder already exists here.
  PlatformTest() { runtime().GetSystem<PlatformSystem>().SetDataFolder(folder_.path()); }
  Testing::TempFolder folder_;
};

TEST_F(PlatformTest, HeadlessDefaultsAreAPortraitPhone) {
  EXPECT_EQ(Engine::Screen::width(), 1080);
  EXPECT_EQ(Engine::Screen::height(), 1920);
  EXPECT_FLOAT_EQ(Engine::Screen::dpi(), 480.0f);
  Engine::Screen::SetResolution(720, 1280);
  Engine::Screen::SetDpi(320);
  // One bad side refuses the whole pair: the size stays 720 x 1280 and does not become a mix of
  // both calls.
  Engine::Screen::SetResolution(0, 5);
  EXPECT_EQ(Engine::Screen::width(), 720);
  EXPECT_EQ(Engine::Screen::height(), 1280);
  EXPECT_FLOAT_EQ(Engine::Screen::dpi(), 320.0f);
  EXPECT_TRUE(log().ContainsSubstring("Screen size 0 x 5 refused", Engine::LogType::Error));
  EXPECT_EQ(Application::version(), "1.0.0");
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_EQ(Application::persistentDataPath(), folder_.path());
}

TEST_F(PlatformTest, TheDeviceIdentifierIsMadeOnceAndKept) {
  const std::string id = Engine::Device::uniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(Engine::Device::uniqueIdentifier(), id);
  {
    const Engine::Runtime next;  // a later start of the application
    // The second runtime shares only the folder with the first, so an equal identifier must have
    // been read back from there.
    PlatformSystem::Current().SetDataFolder(folder_.path());
    EXPECT_EQ(Engine::Device::uniqueIdentifier(), id);
  }
  std::ofstream(folder_.File("device.json")) << "{broken";
  // The temporary stream above is closed by now, so the broken text is on disk. Setting the same
  // folder again makes the system read it instead of keeping the identifier it had.
  runtime().GetSystem<PlatformSystem>().SetDataFolder(folder_.path());
  EXPECT_NE(Engine::Device::uniqueIdentifier(), id);
  EXPECT_TRUE(log().ContainsSubstring("is unreadable; a new identifier is made", Engine::LogType::Error));
}

TEST_F(PlatformTest, BackgroundChangesAreSentOnlyWhenTheyHappen) {
  auto* recorder = Engine::GameObject::Create("listener")->AddComponent<PauseRecorder>();
  runtime().RunFor(0.1f);
  EXPECT_TRUE(recorder->pauses.empty());
  Application::SetInBackground(false);  // already in front: nothing
  Application::SetInBackground(true);
  // Repeats the current state, so the four calls leave just two entries, true and then false.
  Application::SetInBackground(true);
  Application::SetInBackground(false);
  EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false}));
}

TEST_F(PlatformTest, QuitHapticsAndUrlsAreRecorded) {
  Application::Quit();
  Application::Quit();
  EXPECT_TRUE(Application::isQuitRequested());
  EXPECT_EQ(log().Count("Application quit requested"), 1);
  Engine::Device::PlayHaptic(Engine::HapticPreset::LightImpact);
  Engine::Device::PlayHaptic(Engine::HapticPreset::MediumImpact);
  EXPECT_EQ(Engine::Device::hapticsPlayed(),
            (std::vector<Engine::HapticPreset>{Engine::HapticPreset::LightImpact, Engine::HapticPreset::MediumImpact}));
  runtime().GetSystem<PlatformSystem>().urlOpener().SetProgram("");
  Application::OpenURL("https://example.org/privacy");
  EXPECT_EQ(runtime().GetSystem<PlatformSystem>().openedUrls(), (std::vector<std::string>{"https://example.org/privacy"}));
  EXPECT_TRUE(log().Contains("No URL opener; would open https://example.org/privacy"));
}

TEST_F(PlatformTest, TheOpenerGetsTheUrlAsOneArgumentWithoutAShell) {
  const std::string script = folder_.File("opener.sh");
  const std::string out = folder_.File("opened.txt");
  // Writes the argument count and the first argument, so a URL split at its space would show as a
  // count other than 1.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out << "'\n";
  // The script is started as a program itself, which needs the execute permission.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  Engine::UrlOpener opener(script);
  // Holds a space, a semicolon, a command substitution, an ampersand and quotes, each of which a
  // shell would act on.
  const std::string url = "https://example.org/a b?x=1;rm -rf $(HOME)&y='2'";
  ASSERT_TRUE(opener.Open(url));
  // The output is read next, so the child must have finished by then.
  opener.Reap(true);
  EXPECT_EQ(Engine::FileIo::Read(out), "1|" + url);
  EXPECT_FALSE(opener.Open("--help"));
  EXPECT_FALSE(opener.Open(""));
  // One error for each of the two refusals, and none from the successful opening.
  EXPECT_EQ(log().Messages(Engine::LogType::Error).size(), 2u);
}

}  // namespace
