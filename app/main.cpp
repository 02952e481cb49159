/*
 * Turns the command line into launch options and runs the game with them; a parse failure goes to
 * stderr with exit code 2, help to stdout with 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "game/core/application.h"
#include "game/core/launch_options.h"

int main(int argc, char** argv) {
  std::string error;
  const std::optional<Korvo::LaunchOptions> options =
      Korvo::LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "webswing: %s\n%s\n", error.c_str(), Korvo::LaunchOptions::Usage());
    return 2;
  }
  if (options->help) {
    std::printf("%s\n", Korvo::LaunchOptions::Help());
    return 0;
  }
  return Korvo::Application(*options, WEBSWING_ASSET_DIR).Run();
}
