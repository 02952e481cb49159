#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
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

  // The exit code; standard output and error go to `<name>.out`. `environment`: variables set
  // for the run ("NAME=value ...").
  int Run(const std::string& arguments, const std::string& name, const fs::path& workingFolder = {},
          const std::string& environment = {}) {
    std::string command;
    if (!workingFolder.empty()) command = "cd '" + workingFolder.string() + "' && ";
    if (!environment.empty()) command += environment + " ";
    command += std::string("'") + WEBSWING_GAME_PROGRAM + "' " + arguments + " > '" +
               (folder / (name + ".out")).string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output(const std::string& name) const { return ReadFile(folder / (name + ".out")); }
  // Plays `scenarios/<scenario>.txt` on `Tests/Levels/<level>` for `seconds` from a copy of the
  // save in `scenarios/<scenario>/`: a boss level won, with one kill, no hero killed and the next
  // level saved.
  void ExpectBossLevelWon(const std::string& scenario, const std::string& level, int seconds) {
    const fs::path data = folder / "data";
    fs::create_directories(data);
    fs::copy_file(fs::path(WEBSWING_SOURCE_DIR "/scenarios") / scenario / "save.json", data / "save.json");
    const std::string arguments = "--headless --seconds " + std::to_string(seconds) + " --data-dir '" + data.string() +
                                  "' --level Tests/Levels/" + level + " --input '" WEBSWING_SOURCE_DIR "/scenarios/" +
                                  scenario + ".txt' --log '" + (folder / "boss.log").string() + "'";
    ASSERT_EQ(Run(arguments, "boss"), 0) << Output("boss");
    const std::string log = ReadFile(folder / "boss.log");
    const auto count = [&log](const std::string& line) { return Occurrences(log, line); };
    EXPECT_EQ(count("\nKill Enemy\n"), 1) << log;
    EXPECT_EQ(count("\nWin\n"), 1);
    EXPECT_EQ(count("Show panel: Win"), 1);
    EXPECT_EQ(count("Kill Hero"), 0);
    const nlohmann::json save = nlohmann::json::parse(ReadFile(data / "save.json"))["gameData"];
    EXPECT_EQ(save["CurrentLevelId"], 2);
  }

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
  EXPECT_THAT(Output("run"), Not(HasSubstr("XDG_RUNTIME_DIR"))) << "nothing probes for a display";
}

// A headless run prints the game's own lines only: nothing about windows, displays or sound.
TEST_F(ProgramTest, AHeadlessRunSaysNothingOfWindowsOrSound) {
  ASSERT_EQ(Run("--headless --seconds 12 --data-dir '" + (folder / "data").string() + "'", "run"), 0) << Output("run");
  const std::string output = Output("run");
  EXPECT_THAT(output, HasSubstr("in the scene \"Main\""));
  for (const char* word : {"display", "Display", "XDG", "window", "sound device", "audio", "ALSA", "pulse"})
    EXPECT_THAT(output, Not(HasSubstr(word))) << output;
}

// The window and sound libraries are loaded only when a window or pictures are asked for.
TEST_F(ProgramTest, AHeadlessRunLoadsNoWindowOrSoundLibraries) {
  const std::string data = " --data-dir '" + (folder / "data").string() + "'";
  ASSERT_EQ(Run("--headless --seconds 0.1" + data, "plain", {}, "LD_DEBUG=files"), 0) << Output("plain");
  EXPECT_THAT(Output("plain"), Not(HasSubstr("libSDL2")));
  EXPECT_THAT(Output("plain"), Not(HasSubstr("libwebswing_window")));
  ASSERT_EQ(Run("--headless --screenshot 1f '" + (folder / "a.png").string() + "'" + data, "pictures", {},
                "LD_DEBUG=files"),
            0)
      << Output("pictures");
  EXPECT_THAT(Output("pictures"), HasSubstr("libwebswing_window.so"));
  EXPECT_THAT(Output("pictures"), HasSubstr("libSDL2"));
}

// Pictures need the window module beside the program: without it the run says so and fails,
// rather than ending as if the pictures had been written.
TEST_F(ProgramTest, PicturesWithoutTheWindowModuleFailTheRun) {
  const fs::path program = folder / "webswing";
  fs::copy_file(WEBSWING_GAME_PROGRAM, program);
  const std::string command = "'" + program.string() + "' --headless --data-dir '" + (folder / "data").string() +
                              "' --screenshot 1f '" + (folder / "a.png").string() + "' > '" +
                              (folder / "alone.out").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << Output("alone");
  EXPECT_THAT(Output("alone"), HasSubstr("no picture can be taken"));
  EXPECT_FALSE(fs::exists(folder / "a.png"));
}

TEST_F(ProgramTest, HelpPrintsEveryOptionOnALineOfItsOwn) {
  ASSERT_EQ(Run("--help", "help"), 0);
  const std::string help = Output("help");
  EXPECT_THAT(help, ::testing::StartsWith("usage: webswing"));
  for (const char* option :
       {"--headless", "--seconds S", "--data-dir DIR", "--input FILE", "--config FILE", "--log FILE", "--screenshot T FILE",
        "--help"})
    EXPECT_THAT(help, HasSubstr(std::string("\n  ") + option + " ")) << option;
  EXPECT_THAT(help, Not(HasSubstr("Game started"))) << "nothing is run";
}

// Relative paths are the caller's: a picture asked for as "shot.png" lands in the working folder,
// and one asked for at a frame comes after that frame.
TEST_F(ProgramTest, ARelativeScreenshotIsWrittenInTheCallersFolder) {
  fs::create_directories(folder / "caller");
  ASSERT_EQ(Run("--headless --data-dir data --screenshot 90f shot.png --log run.log", "run", folder / "caller"), 0)
      << Output("run");
  EXPECT_THAT(Output("run"), HasSubstr("Screenshot shot.png at 1.50 s"));
  EXPECT_THAT(Output("run"), HasSubstr("Game stopped after 90 frames"));
  EXPECT_EQ(ReadFile(folder / "caller" / "shot.png").substr(1, 3), "PNG");
  EXPECT_TRUE(fs::exists(folder / "caller" / "data" / "save.json"));
  EXPECT_THAT(ReadFile(folder / "caller" / "run.log"), HasSubstr("Game started"));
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

// A run without a window reports its speed just before its last line.
TEST_F(ProgramTest, AHeadlessRunReportsItsSpeedBeforeItStops) {
  ASSERT_EQ(Run("--headless --seconds 1 --data-dir '" + (folder / "data").string() + "'", "run"), 0) << Output("run");
  const std::string output = Output("run");
  const std::size_t speed = output.find("Headless run: 60 frames, 1.00 s of game time in ");
  ASSERT_NE(speed, std::string::npos) << output;
  EXPECT_THAT(output.substr(speed), MatchesRegex("Headless run: [^\n]* s \\([0-9]+ times real time\\)\nGame stopped after 60 frames[^\n]*\n"));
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

// The scenario of the skin offer and the shop from a record saved at level 5: the win of level 5
// offers a skin, the rewarded ad claims it, then the shop buys the next skin for coins and
// equips it. The save holds both skins, the bought one equipped, and the coins left.
TEST_F(ProgramTest, TheOfferedSkinIsClaimedByAnAdAndAnotherBoughtAndEquippedInTheShop) {
  const fs::path data = folder / "data";
  fs::create_directories(data);
  fs::copy_file(WEBSWING_SOURCE_DIR "/scenarios/skin-offer/save.json", data / "save.json");
  const std::string arguments = "--headless --seconds 40 --data-dir '" + data.string() +
                                "' --level Levels/Level1 --input '" WEBSWING_SOURCE_DIR
                                "/scenarios/skin-offer.txt' --log '" + (folder / "skins.log").string() + "'";
  ASSERT_EQ(Run(arguments, "skins"), 0) << Output("skins");
  const std::string log = ReadFile(folder / "skins.log");
  EXPECT_THAT(log, HasSubstr("SetSkinAlert "));
  EXPECT_THAT(log, HasSubstr("ShowRewardedAd: skin_alert"));
  EXPECT_THAT(log, HasSubstr("Show panel: Shop"));
  const nlohmann::json save = nlohmann::json::parse(ReadFile(data / "save.json"))["gameData"];
  const std::vector<int> owned = save["UnlockSkins"].get<std::vector<int>>();
  ASSERT_EQ(owned.size(), 3u) << save.dump();
  const int offered = std::stoi(log.substr(log.find("SetSkinAlert ") + 13));
  EXPECT_EQ(owned[1], offered);
  EXPECT_EQ(owned[2], offered + 1) << "the cell right of the offered skin's";
  EXPECT_EQ(save["SkinId"], offered + 1);
  EXPECT_EQ(save["Coins"], 50);
  EXPECT_EQ(save["CurrentLevelId"], 6);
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

// The scenario of a boss level won by its hits: three shots through Electro on its test level
// from a save on level 1; the third hit kills it, the level is won and the next one saved.
TEST_F(ProgramTest, ThreeHitsKillElectroAndWinItsLevel) { ExpectBossLevelWon("electro-win", "Electro", 14); }

// The scenario of the tentacle boss's level won by its hits: three shots into Venom on its test
// level from a save on level 1, before its strike; the third hit kills it, the level is won and
// the next one saved.
TEST_F(ProgramTest, ThreeHitsKillVenomBeforeItsStrikeAndWinItsLevel) { ExpectBossLevelWon("venom-win", "Venom", 12); }

// The rhinos' levels won the same way: three touches of the gunner, five shots round the charger.
TEST_F(ProgramTest, ThreeTouchesKillTheGunnerRhinoAndWinItsLevel) {
  ExpectBossLevelWon("rhino-ranger-win", "RhinoRanger", 18);
}
TEST_F(ProgramTest, FiveShotsRoundTheChargingRhinoKillItAndWinItsLevel) {
  ExpectBossLevelWon("rhino-runner-win", "RhinoRunner", 18);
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

// The numbers of the level templates, counted up from 1 while a template is there.
static std::vector<int> LevelNumbers() {
  std::vector<int> numbers;
  for (int n = 1; fs::is_regular_file(fs::path(WEBSWING_SOURCE_DIR "/assets/Levels") / ("Level" + std::to_string(n) + ".json"));
       ++n)
    numbers.push_back(n);
  return numbers;
}

// A player who reaches a level and leaves the home screen up finds it as it was set up: with no
// touch for half a minute, nothing in the level behind the screen dies (no patrol into a hazard or
// off its ledge into a volley, no flyer set off by a neighbour), so no level is won or lost by waiting.
class HomeScreenTest : public ProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(HomeScreenTest, NothingInTheLevelBehindTheHomeScreenDiesOnItsOwn) {
  const fs::path data = folder / "data";
  fs::create_directories(data);
  nlohmann::json save = nlohmann::json::parse(ReadFile(WEBSWING_SOURCE_DIR "/scenarios/electro-win/save.json"));
  save["gameData"]["CurrentLevelId"] = GetParam();
  std::ofstream(data / "save.json") << save.dump();
  ASSERT_EQ(Run("--headless --seconds 30 --data-dir '" + data.string() + "' --log '" + (folder / "idle.log").string() + "'",
                "idle"),
            0)
      << Output("idle");
  const std::string log = ReadFile(folder / "idle.log");
  EXPECT_THAT(log, HasSubstr("in the scene \"Main\""));
  EXPECT_THAT(log, Not(HasSubstr("\nKill Enemy\n")));
  EXPECT_THAT(log, Not(HasSubstr("\nKill Hero\n")));
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, HomeScreenTest, ::testing::ValuesIn(LevelNumbers()));
