// webswing-solver: finds a winning (or, with --lose, a losing) line of shots for level
// templates and can write each as a touches file the game program replays.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/diagnostics/debug.h"
#include "tools/solver/level_solver.h"
#include "tools/solver/play_world.h"
#include "tools/solver/replay_recorder.h"
#include "tools/solver/template_list.h"

namespace {

constexpr const char* Usage =
    "usage: webswing-solver [--lose] [--replay DIR] [--assets DIR] [--max-shots N] [--budget N] [LEVEL...]\n"
    "  LEVEL        template numbers; without any, every template under the assets' Levels folder\n"
    "  --lose       look for a line that loses the level instead of one that wins it (levels with\n"
    "               nothing that can kill the hero are passed over)\n"
    "  --replay DIR for each won level write DIR/level-N.txt (touches) and DIR/level-N/save.json\n"
    "               (a save on that level): webswing --headless --data-dir DIR/level-N --input DIR/level-N.txt\n"
    "  --assets DIR the game's data (default: ./assets when present, else the source tree's)\n";

// Joins the angles with single spaces, two decimals each: 45 and -7.5 become "45.00 -7.50". An
// empty list gives an empty string.
std::string Shots(const std::vector<float>& shots) {
  std::string text;
  for (const float shot : shots) {
    char angle[32];
    std::snprintf(angle, sizeof angle, "%s%.2f", text.empty() ? "" : " ", shot);
    text += angle;
  }
  return text;
}

// Prints the message and the usage to stderr and returns the exit code for a bad command line, so
// that main can return the call itself.
int Fail(const std::string& message) {
  std::fprintf(stderr, "webswing-solver: %s\n%s", message.c_str(), Usage);
  return 2;
}

}  // namespace

// Exits with 0 when no level failed, 1 when a level was not solved or its line did not win in the
// recorder, and 2 for a bad command line. A level passed over under --lose does not count as a
// failure.
int main(int argc, char** argv) {
  Solver::LevelSolver::Options options;
  std::filesystem::path assets = std::filesystem::is_directory("assets") ? "assets" : WEBSWING_ASSET_DIR;
  std::filesystem::path replay;
  std::vector<int> levels;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but stands last matches none of the branches that take one, and
    // ends up in the error at the bottom.
    const bool hasValue = i + 1 < argc;
    if (arg == "--lose") {
      options.goal = Solver::Goal::Lose;
    } else if (arg == "--replay" && hasValue) {
      replay = argv[++i];
    } else if (arg == "--assets" && hasValue) {
      assets = argv[++i];
    } else if ((arg == "--max-shots" || arg == "--budget") && hasValue) {
      // Text that is no number gives 0 here and is refused by the same check as 0 and negative
      // values.
      const int value = std::atoi(argv[++i]);
      if (value < 1) return Fail(arg + " needs a positive number");
      (arg == "--budget" ? options.budget : options.maxShots) = value;
    } else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) {
      // Only arguments made of digits alone get here, so "-3" or "4a" is reported as an unknown
      // option. Repeated numbers are kept and solved again.
      levels.push_back(std::atoi(arg.c_str()));
    } else {
      return Fail("unknown or incomplete option '" + arg + "'");
    }
  }
  // This waits until all arguments are read, because --assets may come after other options and
  // decides which folder is listed.
  if (levels.empty()) levels = Solver::TemplateNumbers(assets);
  if (levels.empty()) return Fail("no level templates under '" + (assets / "Levels").string() + "'");

  // The game's own log lines would drown the results.
  Engine::Debug::ClearSinks();
  const char* goal = options.goal == Solver::Goal::Win ? "won" : "lost";
  int unsolved = 0;
  for (const int level : levels) {
    // The world built for this question is a temporary that is gone before the solver below sets
    // up its own, so the two runtimes don't exist side by side.
    if (options.goal == Solver::Goal::Lose && !Solver::PlayWorld(assets, level).CanKillTheHero()) {
      std::printf("Level %d: nothing in it can kill the hero\n", level);
      continue;
    }
    const Solver::Solution solution = Solver::LevelSolver(assets, level, options).Solve();
    if (!solution.found) {
      ++unsolved;
      std::printf("Level %d: not %s (%d states, %d shots played, %.2f s)\n", level, goal, solution.nodes,
                  solution.shotsPlayed, solution.seconds);
      continue;
    }
    std::printf("Level %d: %s in %zu shots at %s degrees (%d states, %d shots played, %.2f s)\n", level, goal,
                solution.shots.size(), Shots(solution.shots).c_str(), solution.nodes, solution.shotsPlayed,
                solution.seconds);
    // Touches are recorded only for wins; together with --lose, the --replay folder is left
    // unused.
    if (replay.empty() || options.goal != Solver::Goal::Win) continue;
    const Solver::Recording recording = Solver::ReplayRecorder(assets).Record(level, solution.shots);
    // The solver plays in a bare play scene and the recorder through the whole game, so a line can
    // win in the first and not in the second. Such a level counts as unsolved and no files are
    // written for it.
    if (!recording.won) {
      ++unsolved;
      std::printf("Level %d: the line does not win when played through the game\n", level);
      continue;
    }
    std::filesystem::create_directories(replay);
    // Both outputs share this stem: level 4 gives the save folder level-4 and, next to it, the
    // touches file level-4.txt.
    const std::string name = "level-" + std::to_string(level);
    Solver::ReplayRecorder::WriteSave(replay / name, level);
    // Rounded up to cover the last part second: 200 frames give 200 / 60 + 1 = 4.
    const std::string seconds = std::to_string(recording.frames / 60 + 1);
    Solver::ReplayRecorder::WriteTouches(
        replay / (name + ".txt"), recording.touches,
        {"Level " + std::to_string(level) + " won by the solver: shots at " + Shots(solution.shots) + " degrees.",
         "Replay from a copy of its save: webswing --headless --seconds " + seconds + " --data-dir " +
             (replay / name).string() + " --input " + (replay / (name + ".txt")).string()});
    std::printf("Level %d: touches in %s\n", level, (replay / (name + ".txt")).string().c_str());
  }
  return unsolved == 0 ? 0 : 1;
}
