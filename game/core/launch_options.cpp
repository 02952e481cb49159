#include "game/core/launch_options.h"

#include <cmath>
#include <cstdlib>

namespace Korvo {
namespace {

// The float in `text`, or nothing unless all of it is a finite number of at least 0.
std::optional<float> ReadSeconds(const std::string& text) {
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0f) return std::nullopt;
  return value;
}

}  // namespace

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& arguments, std::string& error) {
  LaunchOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--headless") {
      options.headless = true;
      continue;
    }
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
      const std::optional<float> time = ReadSeconds(arguments[i + 1]);
      if (!time) {
        error = "--screenshot needs a time of at least 0 seconds, not '" + arguments[i + 1] + "'";
        return std::nullopt;
      }
      options.screenshots.push_back({*time, arguments[i + 2]});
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
  return "usage: webswing [--headless] [--seconds S] [--data-dir DIR] [--input FILE] [--config FILE] [--log FILE] [--level TEMPLATE] [--screenshot T FILE]...";
}

}  // namespace Korvo
