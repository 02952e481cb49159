#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogType { Log, Warning, Error };

struct LogEntry {
  LogType type = LogType::Log;
  std::string message;
};

// Where log lines go: the terminal, a file, a test capture.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

// The process log. Messages are written exactly as given; sinks may add a level prefix.
class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  // Drops every sink, the terminal one included.
  static void ClearSinks();

 private:
  static void Write(LogType type, std::string_view message);
  static std::vector<std::shared_ptr<LogSink>>& Sinks();
};

// Prints to standard output; warnings and errors carry a prefix.
class TerminalLogSink final : public LogSink {
 public:
  void Write(const LogEntry& entry) override;
};

// Appends every line to a file, flushed per line so a crash keeps what came before.
class FileLogSink final : public LogSink {
 public:
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  bool isOpen() const { return file_ != nullptr; }
  void Write(const LogEntry& entry) override;

 private:
  std::FILE* file_ = nullptr;
};

// Keeps every entry in memory for tests to inspect.
class CaptureLogSink final : public LogSink {
 public:
  void Write(const LogEntry& entry) override { entries_.push_back(entry); }
  const std::vector<LogEntry>& entries() const { return entries_; }
  std::vector<std::string> Messages(LogType type) const;
  bool Contains(std::string_view message) const;
  bool ContainsSubstring(std::string_view part, LogType type) const;
  int Count(std::string_view message) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
};

}  // namespace Engine
