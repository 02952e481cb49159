#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/core/application.h"

int main(int argc, char** argv) {
  float seconds = 0.1f;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc) {
      seconds = std::strtof(argv[++i], nullptr);
    } else if (arg != "--headless") {
      std::fprintf(stderr, "unknown option: %s\n", arg.c_str());
      return 2;
    }
  }
  return Korvo::Application().RunHeadless(seconds);
}
