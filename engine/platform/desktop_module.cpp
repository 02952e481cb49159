/*
 * Finds the window module beside the running program, loads it and asks its entry point for the
 * table of functions it offers.
 */
#include "engine/platform/desktop_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "engine/diagnostics/debug.h"

namespace Engine {

const DesktopModule::Api* DesktopModule::Load() {
  // The static is initialised once, so a failed load is remembered as null and not tried or logged
  // again.
  static const Api* const api = [] () -> const Api* {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without the program's path, the bare name leaves the search to dlopen's library paths.
    const std::string file = (ec ? std::filesystem::path(FileName) : program.parent_path() / FileName).string();
    void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Entry = const Api* (*)();
    const auto entry = module ? reinterpret_cast<Entry>(::dlsym(module, EntryPoint)) : nullptr;
    if (!entry) {
      const char* why = ::dlerror();
      Debug::LogError("The window module " + file + " cannot be loaded: " + (why ? why : "no entry point") +
                      "; no window, sound or pictures");
      return nullptr;
    }
    return entry();
  }();
  return api;
}

}  // namespace Engine
