/*
 * Replays a solver's shots through the whole game in a runtime of its own, and turns the touches
 * made into text. Record writes a save into a fresh temporary folder, runs the loading scene until
 * HomeShown holds, taps, then shoots while each shot ends idle. WriteTouches is a separate step
 * that the caller runs on the touches Record returned.
 */
#include "tools/solver/replay_recorder.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "engine/core/object_functions.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/data/asset_database.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/save_store.h"
#include "engine/scene/scene_manager.h"
#include "game/core/application.h"
#include "game/core/game_data.h"
#include "game/managers/game_manager.h"
#include "game/managers/level_manager.h"
#include "game/managers/ui_manager.h"
#include "game/panels/panel.h"
#include "tools/solver/shot_player.h"

namespace Solver {
namespace {

// Game seconds from the start to the home screen of "Main", at most.
constexpr float EnterSeconds = 30.0f;
// The home screen's play control covers the screen: its middle.
constexpr float PlayX = 540.0f;
constexpr float PlayY = 960.0f;
// Game seconds played after the win, so that the win screen shows.
constexpr float AfterWinSeconds = 2.5f;

// Polled between frames while the game loads, so the managers may not exist yet and are checked
// for null before use.
bool HomeShown() {
  if (Engine::SceneManager::GetActiveScene().name() != Korvo::Application::MainScene) return false;
  const Managers::LevelManager* levels = Managers::LevelManager::Instance();
  const Managers::UiManager* ui = Engine::FindObjectOfType<Managers::UiManager>();
  return levels && levels->levelLoaded && ui && ui->GetPanel("Home").gameObject().activeSelf();
}

}  // namespace

void ReplayRecorder::WriteSave(const std::filesystem::path& folder, int level) {
  std::filesystem::create_directories(folder);
  Korvo::GameData data;
  data.CurrentLevelId = level;
  data.CloseTutorial = true;
  data.UnlockSkins = std::vector<int>{1};
  Engine::SaveStore((folder / "save.json").string()).Set("gameData", data);
}

bool ReplayRecorder::WriteTouches(const std::filesystem::path& file, const std::vector<Engine::ScriptedInput::Step>& touches,
                                  const std::vector<std::string>& comment) {
  // A stream does not create directories: the parent folder must exist, or the open fails and the
  // result is false.
  std::ofstream out(file);
  for (const std::string& line : comment) out << "# " << line << "\n";
  for (const Engine::ScriptedInput::Step& step : touches) {
    char line[96];
    // The "f" after %d is literal: a press in frame 41 at (540, 960) gives "41f press 540.000
    // 960.000". A step without a frame is written as frame 0.
    std::snprintf(line, sizeof line, "%df %s %.3f %.3f\n", step.frame.value_or(0),
                  step.input.action == Engine::PointerAction::Press ? "press" : "release", step.input.position.x,
                  step.input.position.y);
    out << line;
  }
  return static_cast<bool>(out);
}

Recording ReplayRecorder::Record(int level, const std::vector<float>& shots) const {
  Recording recording;
  static int counter = 0;
  // The process id keeps solvers running side by side apart, and the counter separates calls
  // within one process.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("webswing-replay-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(folder);
  WriteSave(folder, level);
  {
    // The inner block ends the runtime before its data folder is removed below.
    Engine::Runtime runtime;
    Engine::PlatformSystem& platform = runtime.GetSystem<Engine::PlatformSystem>();
    // Set before the loading scene is requested, so that the game finds the save written above.
    platform.SetDataFolder(folder.string());
    platform.urlOpener().SetProgram("");
    Engine::AssetDatabase::Current().SetRoot(assets_);
    ShotPlayer player(runtime, &recording.touches);
    Engine::SceneManager::LoadSceneAsync(Korvo::Application::LoadingScene);
    if (runtime.RunUntil(HomeShown, EnterSeconds, ShotPlayer::FrameTime) && player.Settle()) {
      player.Tap(PlayX, PlayY);
      const Managers::GameManager* game = Managers::GameManager::Instance();
      bool going = game && game->startLevel && player.Settle();
      // A win also clears `going`, so later shots are not played: if the second of three wins, the
      // third is skipped and `won` stays true.
      for (std::size_t i = 0; going && i < shots.size(); ++i) {
        const ShotOutcome outcome = player.Shoot(shots[i]);
        recording.won = outcome == ShotOutcome::Won;
        going = outcome == ShotOutcome::Idle;
      }
      if (recording.won) runtime.RunFor(AfterWinSeconds, ShotPlayer::FrameTime);
    }
    recording.frames = Engine::Time::frameCount();
  }
  // With an error code the removal does not throw, so a failed cleanup cannot lose the recording.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return recording;
}

}  // namespace Solver
