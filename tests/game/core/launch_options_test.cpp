/*
 * Feeds argument lists to LaunchOptions::Parse and checks the options it returns or the error text
 * it leaves behind. Parse gives an optional-like result: on success it holds the options, and on a
 * bad command line it is empty and the caller's string holds the message. The lists contain only
 * the options, without a program name in front.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/launch_options.h"

namespace {

using Korvo::LaunchOptions;

TEST(LaunchOptionsTest, ReadsEveryOption) {
  std::string error;
  // An option takes the arguments that follow it: --headless none, --seconds one, --screenshot
  // two. Repeated --screenshot options add entries in the order given.
  const auto options = LaunchOptions::Parse({"--headless", "--seconds", "15", "--data-dir", "/tmp/d", "--input",
                                             "touches.txt", "--config", "services.json", "--log", "run.log", "--screenshot",
                                             "2.5", "home.png", "--screenshot", "9", "level.png", "--level", "Tests/Levels/Baton"},
                                            error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->seconds, 15.0f);
  EXPECT_EQ(options->dataDir, "/tmp/d");
  EXPECT_EQ(options->inputFile, "touches.txt");
  EXPECT_EQ(options->configFile, "services.json");
  EXPECT_EQ(options->logFile, "run.log");
  EXPECT_EQ(options->level, "Tests/Levels/Baton");
  ASSERT_EQ(options->screenshots.size(), 2u);
  EXPECT_EQ(options->screenshots[0].time, 2.5f);
  EXPECT_EQ(options->screenshots[0].file, "home.png");
  EXPECT_EQ(options->screenshots[1].time, 9.0f);
  EXPECT_EQ(options->screenshots[1].file, "level.png");
}

TEST(LaunchOptionsTest, ScreenshotsTakeSecondsOrFramesAndHelpIsAsked) {
  std::string error;
  const auto options = LaunchOptions::Parse({"--screenshot", "90f", "a.png", "--screenshot", "1.5", "b.png", "--help"}, error);
  ASSERT_TRUE(options) << error;
  ASSERT_EQ(options->screenshots.size(), 2u);
  // A trailing f makes the number a frame count, so 90f fills frame with 90. Without it the number
  // is a time and frame stays unset, as the second entry shows.
  EXPECT_EQ(options->screenshots[0].frame, 90);
  EXPECT_FALSE(options->screenshots[1].frame);
  EXPECT_EQ(options->screenshots[1].time, 1.5f);
  EXPECT_TRUE(options->help);
  EXPECT_FALSE(LaunchOptions::Parse({}, error)->help);
}

TEST(LaunchOptionsTest, NothingGivenOpensTheWindowWithoutAnEnd) {
  std::string error;
  const auto options = LaunchOptions::Parse({}, error);
  ASSERT_TRUE(options);
  EXPECT_FALSE(options->headless);
  EXPECT_TRUE(options->screenshots.empty());
  // The run length is optional, so leaving out --seconds is distinct from asking for 0 seconds.
  EXPECT_FALSE(options->seconds);
  EXPECT_TRUE(options->dataDir.empty());
}

struct BadCase {
  std::vector<std::string> arguments;
  std::string error;
};

// The messages are compared word for word, so rewording one in the parser means changing it here.
// An empty argument counts as a missing value. Frame counts must be whole and in range: 4294967303
// is 2^32 + 7, which would pass as frame 7 if it were cut to 32 bits.
TEST(LaunchOptionsTest, BadCommandLinesSayWhatIsWrong) {
  const std::vector<BadCase> cases{
      {{"--window"}, "unknown option '--window'"},
      {{"--seconds"}, "option '--seconds' needs a value"},
      {{"--data-dir", ""}, "option '--data-dir' needs a value"},
      {{"--seconds", "ten"}, "--seconds needs a number of seconds of at least 0, not 'ten'"},
      {{"--seconds", "-1"}, "--seconds needs a number of seconds of at least 0, not '-1'"},
      {{"--seconds", "5s"}, "--seconds needs a number of seconds of at least 0, not '5s'"},
      {{"--seconds", "inf"}, "--seconds needs a number of seconds of at least 0, not 'inf'"},
      {{"--log", "a.log", "extra"}, "unknown option 'extra'"},
      {{"--screenshot", "1"}, "option '--screenshot' needs a time and a file"},
      {{"--screenshot", "1", ""}, "option '--screenshot' needs a time and a file"},
      {{"--screenshot", "soon", "a.png"}, "--screenshot needs a time of at least 0 seconds, not 'soon'"},
      {{"--screenshot", "f", "a.png"}, "--screenshot needs a time of at least 0 seconds, not 'f'"},
      {{"--screenshot", "-3f", "a.png"}, "--screenshot needs a time of at least 0 seconds, not '-3f'"},
      {{"--screenshot", "1.5f", "a.png"}, "--screenshot needs a time of at least 0 seconds, not '1.5f'"},
      {{"--screenshot", "4294967303f", "a.png"}, "--screenshot needs a time of at least 0 seconds, not '4294967303f'"},
  };
  for (const BadCase& c : cases) {
    // A fresh string for each case keeps an earlier message from satisfying a later comparison.
    std::string error;
    EXPECT_FALSE(LaunchOptions::Parse(c.arguments, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
