/*
 * Runs the game from its launch options to its exit code. Run opens the log, creates the engine
 * runtime, has CheckData try the data and hands over to Play, which applies the options, opens the
 * window if one is wanted and steps fixed frames until something ends the loop. The asset root has
 * to be set before CheckData, because that loads the scenes and the level template through the
 * asset database.
 */
#include "game/core/application.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/data/asset.h"
#include "engine/data/asset_database.h"
#include "engine/diagnostics/debug.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/service_system.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/desktop_module.h"
#include "engine/window/screenshot_schedule.h"
#include "game/managers/level_manager.h"

namespace Korvo {
namespace {

// The error_code form gives false for a missing or unreachable path instead of throwing.
bool IsReadableFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The name the asset database takes, without an extension; CheckData adds .json for the path on
// disk.
std::string SceneFile(const char* scene) { return std::string("Scenes/") + scene; }

}  // namespace

Application::Application(LaunchOptions options, std::filesystem::path builtInAssets)
    : started_(std::chrono::steady_clock::now()),
      options_(std::move(options)),
      assets_(std::filesystem::is_directory("assets") ? std::filesystem::path("assets") : std::move(builtInAssets)) {}

std::string Application::CheckData() const {
  if (!options_.inputFile.empty() && !IsReadableFile(options_.inputFile))
    return "the input file '" + options_.inputFile + "' cannot be read";
  if (!options_.configFile.empty() && !IsReadableFile(options_.configFile))
    return "the settings file '" + options_.configFile + "' cannot be read";
  // Both scenes are tried now, so a main scene that does not load stops the run before the loading
  // scene starts.
  for (const char* scene : {LoadingScene, MainScene}) {
    const std::filesystem::path file = assets_ / (SceneFile(scene) + ".json");
    if (!IsReadableFile(file.string())) return "the scene file '" + file.string() + "' cannot be read";
    if (!Engine::AssetDatabase::Current().Load(SceneFile(scene)))
      return "the scene file '" + file.string() + "' does not load (the log says why)";
  }
  if (!options_.level.empty()) {
    const Engine::Asset* level = Engine::AssetDatabase::Current().Load(options_.level);
    // An asset of any kind but a prefab is refused like a missing one.
    if (!level || level->kind != Engine::Asset::Kind::Prefab)
      return "the level template '" + options_.level + "' does not load (the log says why)";
  }
  return {};
}

int Application::Run() {
  std::shared_ptr<Engine::FileLogSink> logFile;
  if (!options_.logFile.empty()) {
    logFile = std::make_shared<Engine::FileLogSink>(options_.logFile);
    if (!logFile->isOpen()) {
      std::fprintf(stderr, "webswing: the log file '%s' cannot be written\n", options_.logFile.c_str());
      return 1;
    }
    // Added before the runtime is made and removed after its scope closes, so messages logged
    // during its start-up and shutdown reach the file too.
    Engine::Debug::AddSink(logFile);
  }

  int exitCode = 0;
  {
    Engine::Runtime runtime;
    Engine::AssetDatabase::Current().SetRoot(assets_);
    if (const std::string problem = CheckData(); !problem.empty()) {
      std::fprintf(stderr, "webswing: the game's data cannot be loaded: %s\n", problem.c_str());
      exitCode = 1;
    } else {
      exitCode = Play(runtime);
    }
  }
  if (logFile) Engine::Debug::RemoveSink(logFile);
  return exitCode;
}

int Application::Play(Engine::Runtime& runtime) const {
  Managers::LevelManager::UseTemplateForEveryLevel(options_.level);
  if (!options_.dataDir.empty()) runtime.GetSystem<Engine::PlatformSystem>().SetDataFolder(options_.dataDir);
  if (!options_.configFile.empty()) runtime.GetSystem<Engine::ServiceSystem>().LoadSettings(options_.configFile);
  if (!options_.inputFile.empty())
    runtime.GetSystem<Engine::InputSystem>().SetBackend(
        std::make_unique<Engine::ScriptedInput>(Engine::ScriptedInput::Load(options_.inputFile)));

  // The window layer is loaded only when a window or pictures are asked for.
  const Engine::DesktopModule::Api* desktop =
      !options_.headless || !options_.screenshots.empty() ? Engine::DesktopModule::Load() : nullptr;
  // Only asked-for pictures make a missing module an error; a windowed run goes on with a null
  // window.
  if (!desktop && !options_.screenshots.empty()) {
    std::fprintf(stderr, "webswing: no picture can be taken: the window module cannot be loaded (the log says why)\n");
    return 1;
  }
  std::unique_ptr<Engine::DesktopModule::Window> window;
  if (desktop && !options_.headless) window = desktop->openWindow("Web Swing", options_.inputFile.empty());
  // Without a window the sound backend is left as it was, even when the module was loaded for
  // pictures.
  if (window) runtime.GetSystem<Engine::AudioSystem>().SetBackend(desktop->openSound());
  std::vector<Engine::ScreenshotSchedule::Shot> shots;
  if (desktop)
    for (const LaunchOptions::Screenshot& shot : options_.screenshots) shots.push_back({shot.time, shot.frame, shot.file});
  Engine::ScreenshotSchedule screenshots(std::move(shots));
  // Without a window nobody closes the run: pictures end it after the last one, and a window
  // that could not open gives way to a headless run of FallbackSeconds.
  std::optional<float> end = options_.seconds;
  // A given number of seconds wins over the pictures: with 10 seconds and a last shot at 3 s, the
  // run goes on to 10 s. A headless run with neither goes on until a quit is requested.
  const bool endWithPictures = !end && !window && !screenshots.empty();
  if (!end && !window && !options_.headless && !endWithPictures) end = FallbackSeconds;

  Engine::Debug::Log("Game started");
  Engine::SceneManager::LoadSceneAsync(LoadingScene);
  while (!Engine::Application::isQuitRequested() && (!end || Engine::Time::time() < *end) &&
         !(endWithPictures && screenshots.empty())) {
    if (window) window->HandleEvents();
    runtime.Step(FrameTime);
    // `desktop` cannot be null here, since shots are stored only when the module is loaded.
    if (!screenshots.empty()) desktop->takePictures(screenshots);
    if (window) window->Present();
  }
  if (!window) LogSpeed();
  Engine::Debug::Log("Game stopped after " + std::to_string(Engine::Time::frameCount()) + " frames in the scene \"" +
                     Engine::SceneManager::GetActiveScene().name() + "\"");
  return 0;
}

// Game time over wall time gives the speed: 20 s of game in 0.5 s of wall time is 40 times real
// time. A wall time of zero prints 0 instead of dividing by it.
void Application::LogSpeed() const {
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  const double game = Engine::Time::time();
  char line[160];
  std::snprintf(line, sizeof line, "Headless run: %d frames, %.2f s of game time in %.3f s (%.0f times real time)",
                Engine::Time::frameCount(), game, wall, wall > 0.0 ? game / wall : 0.0);
  Engine::Debug::Log(line);
}

}  // namespace Korvo
