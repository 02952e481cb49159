/*
 * Turns the command line into a LaunchOptions in one pass from left to right, stopping at the
 * first mistake with a message in `error`. Flags take one argument, options with a value two and a
 * screenshot three. A repeated option overwrites its earlier value, while screenshots add up. File
 * names and the level are stored as given, without checking that they exist.
 */
#include "game/core/launch_options.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Korvo {
namespace {

// The float in `text`, or nothing unless all of it is a finite number of at least 0.
std::optional<float> ReadSeconds(const std::string& text) {
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  // An empty text needs its own test, since there `end` equals the end of the text although
  // nothing was read. "10.5x" fails because reading stops at the x; "nan", "inf" and overflowing
  // numbers fail isfinite.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0f) return std::nullopt;
  return value;
}

// A screenshot's moment: seconds of game time (`10.5`) or a frame number (`90f`).
bool ReadMoment(const std::string& text, LaunchOptions::Screenshot& shot) {
  // "90f" gives frame 90. A lone "f" is too short for this branch and is refused by ReadSeconds.
  if (text.size() > 1 && text.back() == 'f') {
    const std::string digits = text.substr(0, text.size() - 1);
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const long frame = std::strtol(digits.c_str(), &end, 10);
    // The digit test refuses the signs and leading spaces that strtol accepts; the INT_MAX test
    // matters where long is wider than int.
    if (digits.find_first_not_of("0123456789") != std::string::npos || end != digits.c_str() + digits.size() ||
        errno == ERANGE || frame > INT_MAX)
      return false;
    shot.frame = static_cast<int>(frame);
    return true;
  }
  const std::optional<float> time = ReadSeconds(text);
  if (time) shot.time = *time;
  return time.has_value();
}

}  // namespace

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& arguments, std::string& error) {
  LaunchOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--headless" || option == "--help" || option == "-h") {
      (option == "--headless" ? options.headless : options.help) = true;
      continue;
    }
    // Points at the string member to fill. It stays null for --screenshot, --seconds and unknown
    // options, which are told apart below.
    std::string* text = option == "--data-dir" ? &options.dataDir
                        : option == "--input"  ? &options.inputFile
                        : option == "--config" ? &options.configFile
                        : option == "--log"    ? &options.logFile
                        : option == "--level"  ? &options.level
                                               : nullptr;
    if (option == "--screenshot") {
      if (i + 2 >= arguments.size() || arguments[i + 2].empty()) {
        error = "option '--screenshot' needs a time and a file";
        return std::nullopt;
      }
      Screenshot shot;
      shot.file = arguments[i + 2];
      if (!ReadMoment(arguments[i + 1], shot)) {
        error = "--screenshot needs a time of at least 0 seconds, not '" + arguments[i + 1] + "'";
        return std::nullopt;
      }
      options.screenshots.push_back(std::move(shot));
      // Skips the time and the file; the loop's own step then passes the option itself.
      i += 2;
      continue;
    }
    if (!text && option != "--seconds") {
      error = "unknown option '" + option + "'";
      return std::nullopt;
    }
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
      error = "option '" + option + "' needs a value";
      return std::nullopt;
    }
    const std::string& value = arguments[++i];
    if (text) {
      *text = value;
    } else if (!(options.seconds = ReadSeconds(value))) {
      error = "--seconds needs a number of seconds of at least 0, not '" + value + "'";
      return std::nullopt;
    }
  }
  return options;
}

const char* LaunchOptions::Usage() {
  return "usage: webswing [--headless] [--seconds S] [--data-dir DIR] [--input FILE] [--config FILE] [--log FILE] "
         "[--level TEMPLATE] [--screenshot T FILE]... [--help]";
}

const char* LaunchOptions::Help() {
  // Static, so the returned pointer stays valid after the call.
  static const std::string text = std::string(Usage()) +
         "\n"
         "  --headless           no window or sound: frames of 1/60 s as fast as they go\n"
         "  --seconds S          quit after S seconds of game time (slowed down by slow motion)\n"
         "  --data-dir DIR       where the save store, the device id and the analytics file go\n"
         "  --input FILE         scripted touches, one a line: TIME press|move|release X Y (TIME: 1.5 or 90f)\n"
         "  --config FILE        JSON settings of the stand-in services (ads, remoteConfig, analytics, storeReview)\n"
         "  --log FILE           also append every log line to FILE\n"
         "  --level TEMPLATE     play that level template (an asset path) for every level\n"
         "  --screenshot T FILE  write a PNG of the frame at T (seconds of game time, or a frame: 90f)\n"
         "  --help               print this and exit\n"
         "Relative paths are taken from the working folder.";
  return text.c_str();
}

}  // namespace Korvo
