#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the game program as a user would, in a fresh folder of its own, and reads what it left.
// How many times `part` occurs in `text`.
int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    folder = fs::temp_directory_path() /
             ("webswing-program-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // The exit code; standard output and error go to `<name>.out`.
  int Run(const std::string& arguments, const std::string& name, const fs::path& workingFolder = {}) {
    std::string command;
    if (!workingFolder.empty()) command = "cd '" + workingFolder.string() + "' && ";
    command += std::string("'") + WEBSWING_GAME_PROGRAM + "' " + arguments + " > '" +
               (folder / (name + ".out")).string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output(const std::string& name) const { return ReadFile(folder / (name + ".out")); }

  fs::path folder;
};

TEST_F(ProgramTest, AFirstRunReachesMainAndSavesAndASecondRunReadsTheSave) {
  const fs::path data = folder / "data";
  const std::string common = "--headless --seconds 15 --data-dir '" + data.string() + "'";
  ASSERT_EQ(Run(common + " --log '" + (folder / "first.log").string() + "'", "first"), 0) << Output("first");
  const std::string first = ReadFile(folder / "first.log");
  EXPECT_THAT(first, HasSubstr("Init gameData"));
  EXPECT_THAT(first, HasSubstr("Game stopped after 900 frames in the scene \"Main\""));
  EXPECT_EQ(Output("first"), first) << "the terminal shows the same lines";
  const nlohmann::json save = nlohmann::json::parse(ReadFile(data / "save.json"));
  EXPECT_EQ(save["gameData"]["Coins"], 1000);
  EXPECT_EQ(save["gameData"]["UnlockSkins"], nlohmann::json::array({1}));

  ASSERT_EQ(Run(common + " --log '" + (folder / "second.log").string() + "'", "second"), 0) << Output("second");
  const std::string second = ReadFile(folder / "second.log");
  EXPECT_THAT(second, HasSubstr("Load gameData"));
  EXPECT_THAT(second, Not(HasSubstr("Init gameData")));
  EXPECT_THAT(second, HasSubstr("in the scene \"Main\""));
}

TEST_F(ProgramTest, ScreenshotsOfTheHomeScreenAndTheFirstLevelAreWritten) {
  std::ofstream(folder / "tap.txt") << "11 press 540 700\n11.1 release 540 700\n";
  const std::string arguments = "--headless --data-dir '" + (folder / "data").string() + "' --input '" +
                                (folder / "tap.txt").string() + "' --screenshot 10.5 '" + (folder / "home.png").string() +
                                "' --screenshot 14 '" + (folder / "level.png").string() + "'";
  ASSERT_EQ(Run(arguments, "run"), 0) << Output("run");
  EXPECT_THAT(Output("run"), HasSubstr("Screenshot " + (folder / "home.png").string() + " at 10.50 s"));
  EXPECT_THAT(Output("run"), HasSubstr("Game stopped after 840 frames")) << "the last picture ends the run";
  for (const char* picture : {"home.png", "level.png"}) {
    const std::string bytes = ReadFile(folder / picture);
    ASSERT_GT(bytes.size(), 8u) << picture;
    EXPECT_EQ(bytes.substr(1, 3), "PNG") << picture;
  }
}

TEST_F(ProgramTest, WithoutADisplayTheWindowGivesWayToAHeadlessRun) {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* value = std::getenv(variable); value && *value) GTEST_SKIP() << variable << " is set";
  ASSERT_EQ(Run("--seconds 1 --data-dir '" + (folder / "data").string() + "'", "run"), 0) << Output("run");
  EXPECT_THAT(Output("run"), HasSubstr("No display: running headless"));
  EXPECT_THAT(Output("run"), HasSubstr("Game stopped after 60 frames"));
}

TEST_F(ProgramTest, ScriptedTouchesAndServiceSettingsAreRead) {
  std::ofstream(folder / "touches.txt") << "# a tap\n1.0 press 540 960\n1.1 release 540 960\n";
  std::ofstream(folder / "services.json") << R"({"ads": {}})";
  const std::string arguments = "--headless --seconds 1 --data-dir '" + (folder / "data").string() + "' --input '" +
                                (folder / "touches.txt").string() + "' --config '" +
                                (folder / "services.json").string() + "'";
  EXPECT_EQ(Run(arguments, "run"), 0) << Output("run");
  EXPECT_THAT(Output("run"), HasSubstr("Game stopped after 60 frames"));
}

// Runs that cannot start: a clear line on standard error and a non-zero exit.
TEST_F(ProgramTest, RunsThatCannotStartSayWhy) {
  fs::create_directories(folder / "empty" / "assets");
  fs::create_directories(folder / "broken" / "assets" / "Scenes");
  std::ofstream(folder / "broken" / "assets" / "Scenes" / "Loading.json") << "{\"type\": \"Scene\", \"roots\": [";
  std::ofstream(folder / "broken" / "assets" / "Scenes" / "Main.json") << R"({"type": "Scene", "roots": []})";
  struct Case {
    std::string arguments;
    fs::path workingFolder;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {"--frames 3", {}, 2, "webswing: unknown option '--frames'"},
      {"--seconds", {}, 2, "webswing: option '--seconds' needs a value"},
      {"--seconds 1 --config '" + (folder / "missing.json").string() + "'", {}, 1,
       "webswing: the game's data cannot be loaded: the settings file"},
      {"--seconds 1 --input '" + (folder / "missing.txt").string() + "'", {}, 1,
       "webswing: the game's data cannot be loaded: the input file"},
      {"--seconds 1", folder / "empty", 1, "webswing: the game's data cannot be loaded: the scene file"},
      {"--seconds 1", folder / "broken", 1, "Loading.json' does not load (the log says why)"},
      {"--seconds 1 --log '" + (folder / "no" / "such" / "run.log").string() + "'", {}, 1,
       "webswing: the log file"},
      {"--seconds 1 --level Tests/Levels/NoSuchLevel", {}, 1,
       "webswing: the game's data cannot be loaded: the level template 'Tests/Levels/NoSuchLevel'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.arguments, "fail", c.workingFolder), c.exitCode) << c.arguments;
    EXPECT_THAT(Output("fail"), HasSubstr(c.message)) << c.arguments;
  }
}

}  // namespace

// The main road as a player takes it, from the loading scene of a first session: tap to play,
// close the tutorial, aim at the enemy of level 1 and let go, then close the win screen. The
// touches sit at the frames and pixels where those controls and the enemy are in that run.
TEST_F(ProgramTest, TheFirstLevelIsWonWithOneShotAndPaysFiftyCoinsForLevelTwo) {
  std::ofstream(folder / "touches.txt") << "# play\n660f press 540 960\n662f release 540 960\n"
                                        << "# the tutorial's close button\n810f press 540 360\n812f release 540 360\n"
                                        << "# aim beside the hero's chest, toward the enemy\n840f press 660 802\n"
                                        << "842f release 660 802\n"
                                        << "# the win screen's close button\n1230f press 540 360\n1232f release 540 360\n";
  const fs::path data = folder / "data";
  const std::string arguments = "--headless --seconds 25 --data-dir '" + data.string() + "' --input '" +
                                (folder / "touches.txt").string() + "' --log '" + (folder / "road.log").string() + "'";
  ASSERT_EQ(Run(arguments, "road"), 0) << Output("road");
  const std::string log = ReadFile(folder / "road.log");
  EXPECT_THAT(log, HasSubstr("Kill Enemy"));
  EXPECT_THAT(log, HasSubstr("\nWin\n"));
  EXPECT_THAT(log, HasSubstr("Show panel: Win"));
  const nlohmann::json save = nlohmann::json::parse(ReadFile(data / "save.json"));
  EXPECT_EQ(save["gameData"]["Coins"], 1050);
  EXPECT_EQ(save["gameData"]["CurrentLevelId"], 2);
}

// The scenario of a loss to a baton fighter on its test level: the shot stops inside the fighter's
// zone, its blow kills the hero ("Kill Hero", the lose screen), and after a retry the same shot
// loses the fresh copy again.
TEST_F(ProgramTest, AShotThatStopsInABatonFightersZoneLosesTheLevelAndARetryPlaysItAgain) {
  const std::string arguments = "--headless --seconds 32 --data-dir '" + (folder / "data").string() +
                                "' --level Tests/Levels/Baton --input '" WEBSWING_SOURCE_DIR
                                "/scenarios/baton-lose.txt' --log '" + (folder / "baton.log").string() + "'";
  ASSERT_EQ(Run(arguments, "baton"), 0) << Output("baton");
  const std::string log = ReadFile(folder / "baton.log");
  const auto count = [&log](const std::string& line) { return Occurrences(log, line); };
  EXPECT_EQ(count("\nKill Hero\n"), 2) << log;
  EXPECT_EQ(count("\nLose\n"), 2);
  EXPECT_EQ(count("Show panel: Lose"), 2);
  EXPECT_EQ(count("Miss"), 0);
  EXPECT_THAT(log, Not(HasSubstr("Load level fail")));
}

// The scenario of a loss to a bomb thrower on its test level: the hero stands still, the bomb's
// blast kills him, and after a retry the fresh copy's thrower kills him again.
TEST_F(ProgramTest, ABombThrowersBlastLosesTheLevelAndARetryPlaysItAgain) {
  const std::string arguments = "--headless --seconds 32 --data-dir '" + (folder / "data").string() +
                                "' --level Tests/Levels/Bomb --input '" WEBSWING_SOURCE_DIR
                                "/scenarios/bomb-lose.txt' --log '" + (folder / "bomb.log").string() + "'";
  ASSERT_EQ(Run(arguments, "bomb"), 0) << Output("bomb");
  const std::string log = ReadFile(folder / "bomb.log");
  const auto count = [&log](const std::string& line) { return Occurrences(log, line); };
  EXPECT_EQ(count("\nBomb attack\n"), 2) << log;
  EXPECT_EQ(count("\nKill Hero\n"), 2);
  EXPECT_EQ(count("\nLose\n"), 2);
  EXPECT_EQ(count("Show panel: Lose"), 2);
  EXPECT_THAT(log, Not(HasSubstr("Load level fail")));
}
