#pragma once

#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/diagnostics/debug.h"

// What every fuzz target shares: libFuzzer's start-up (the log is silenced: the readers' error
// lines are expected by the thousand) and a folder for inputs that the readers take as files.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Debug::ClearSinks();
  return 0;
}

namespace Fuzz {

// A folder of this process's own, emptied for each input, holding the input as `name`.
inline std::string WriteInput(const char* name, const unsigned char* data, std::size_t size) {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("webswing-fuzz-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / name;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file.string();
}

}  // namespace Fuzz
