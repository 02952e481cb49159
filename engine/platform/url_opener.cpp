/*
 * Starts an external program with a URL as its argument and collects the child processes this
 * leaves. Open checks the URL, reaps earlier children, looks the program up and spawns it, keeping
 * the process id in running_ until a later Reap finds it ended.
 */
#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/diagnostics/debug.h"

extern char** environ;

namespace Engine {

// Does not block: an opener that is still running is left to run on.
UrlOpener::~UrlOpener() { Reap(); }

std::string UrlOpener::FindProgram() const {
  if (program_.empty()) return {};
  // A name with a slash is a path already, so PATH is not searched.
  if (program_.find('/') != std::string::npos) return ::access(program_.c_str(), X_OK) == 0 ? program_ : std::string();
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    // An empty PATH entry means the current directory: ":/usr/bin" tries "./xdg-open", then
    // "/usr/bin/xdg-open".
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + program_;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

bool UrlOpener::Open(const std::string& url) {
  if (url.empty() || url.front() == '-') {
    Debug::LogError("Refusing to open the URL '" + url + "'");
    return false;
  }
  Reap();
  const std::string program = FindProgram();
  if (program.empty()) {
    Debug::Log("No URL opener; would open " + url);
    return false;
  }
  std::string argument0 = program;
  std::string argument1 = url;
  char* argv[] = {argument0.data(), argument1.data(), nullptr};
  pid_t pid = 0;
  // posix_spawn returns its error code directly, so errno is not consulted.
  if (const int error = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
    Debug::LogError("Could not start " + program + " for " + url + ": " + std::strerror(error));
    return false;
  }
  running_.push_back(pid);
  return true;
}

void UrlOpener::Reap(bool wait) {
  std::erase_if(running_, [wait](pid_t pid) {
    int status = 0;
    pid_t result = 0;
    do {
      // With WNOHANG a child still running gives 0, which keeps its id in the list.
      result = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
    } while (result < 0 && errno == EINTR);
    return result != 0;  // ended, or not ours any more
  });
}

}  // namespace Engine
