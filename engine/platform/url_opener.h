#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace Engine {

// Hands a URL to the system's opener program (xdg-open unless told otherwise), started
// directly with the URL as its one argument: no shell, nothing interpolated into a command.
// Without an opener on PATH the URL is only logged. Finished openers are reaped as they end.
class UrlOpener {
 public:
  explicit UrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~UrlOpener();
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  // An empty program means none: every URL is logged only.
  void SetProgram(std::string program) { program_ = std::move(program); }
  // True when the opener was started. An empty URL or one starting with '-' (it would read as
  // an option) is refused with an error line.
  bool Open(const std::string& url);
  // Reaps openers that have ended; `wait` blocks until all have.
  void Reap(bool wait = false);

 private:
  std::string FindProgram() const;

  std::string program_;
  std::vector<pid_t> running_;
};

}  // namespace Engine
