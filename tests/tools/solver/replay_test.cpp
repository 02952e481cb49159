/*
 * Takes a solved line through two further plays: first in this process by the recorder, then in a
 * separate run of the game program that gets it as files. The solver's angles go to the recorder,
 * whose touches are written with a save into the fixture's data folder. The program's exit status,
 * its log and the save it leaves are then read back as evidence. Each stage is asserted before the
 * next, which builds on its result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/engine_fixture.h"
#include "tools/solver/level_solver.h"
#include "tools/solver/replay_recorder.h"
#include "tools/solver/template_list.h"

namespace {

namespace fs = std::filesystem;

const fs::path Assets = WEBSWING_SOURCE_DIR "/assets";

// A file that can't be opened gives an empty string, not an error, so the checks on the text are
// what fail.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A few templates across the range: the first, the middle and the last.
std::vector<int> Chosen() {
  // With templates 1 to 7 the picks are 1, all[3] = 4 and 7. The set drops repeats in a short
  // list, so a single template is tested once, and no templates give no tests.
  const std::vector<int> all = Solver::TemplateNumbers(Assets);
  std::set<int> chosen;
  if (!all.empty()) chosen = {all.front(), all[all.size() / 2], all.back()};
  return {chosen.begin(), chosen.end()};
}

// A solver's winning line, recorded through the game and written as a touches file with its
// save, replayed by the game program headless: it must win the level.
class ReplayTest : public Testing::EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReplayTest, TheWinningLineReplayedByTheGameProgramWinsTheLevel) {
  const int level = GetParam();
  const Solver::Solution solution = Solver::LevelSolver(Assets, level).Solve();
  ASSERT_TRUE(solution.found);
  const Solver::Recording recording = Solver::ReplayRecorder(Assets).Record(level, solution.shots);
  ASSERT_TRUE(recording.won) << "played through the whole game";
  // Two touches belong to each tap or shot: a line of 3 shots must give 2 * (3 + 1) = 8.
  ASSERT_EQ(recording.touches.size(), 2 * (solution.shots.size() + 1)) << "the home screen's tap and each shot";

  const fs::path folder = fs::path(dataFolder()) / "replay";
  Solver::ReplayRecorder::WriteSave(folder / "data", level);
  ASSERT_TRUE(Solver::ReplayRecorder::WriteTouches(folder / "touches.txt", recording.touches, {"a test"}));
  // The division drops the part second and the 1 makes up for it: 150 frames give 3 seconds, so
  // the run isn't cut off before the last recorded frame.
  const std::string command = std::string("'") + WEBSWING_GAME_PROGRAM + "' --headless --seconds " +
                              std::to_string(recording.frames / 60 + 1) + " --data-dir '" + (folder / "data").string() +
                              "' --input '" + (folder / "touches.txt").string() + "' --log '" +
                              (folder / "game.log").string() + "' > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  // The result of system() is a wait status, not the exit code, so it has to be unpacked; a
  // program ended by a signal fails here too.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  const std::string gameLog = ReadFile(folder / "game.log");
  // The line breaks on both sides make the word match as a whole line, not as part of a longer
  // message.
  EXPECT_THAT(gameLog, ::testing::HasSubstr("\nWin\n"));
  EXPECT_THAT(gameLog, ::testing::Not(::testing::HasSubstr("\nLose\n")));
  const nlohmann::json saved = nlohmann::json::parse(ReadFile(folder / "data" / "save.json"));
  EXPECT_EQ(saved["gameData"]["CurrentLevelId"], level + 1) << "the won level is saved as passed";
}

INSTANTIATE_TEST_SUITE_P(AcrossTheRange, ReplayTest, ::testing::ValuesIn(Chosen()));

}  // namespace
