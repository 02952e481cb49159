/*
 * Turns each message into one entry and hands it to every registered sink in the order they were
 * added. The sink list is shared by the whole process and starts with a terminal sink. Sinks
 * decide on their own about output: the terminal and file ones put a level prefix before the text,
 * while the capture one stores entries unchanged for later queries.
 */
#include "engine/diagnostics/debug.h"

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Warning: return "[warning] ";
    case LogType::Error: return "[error] ";
    case LogType::Log: break;
  }
  return "";
}

}  // namespace

std::vector<std::shared_ptr<LogSink>>& Debug::Sinks() {
  // Built on first use, so logging already works while other static objects are being constructed.
  static std::vector<std::shared_ptr<LogSink>> sinks{std::make_shared<TerminalLogSink>()};
  return sinks;
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

void Debug::Write(LogType type, std::string_view message) {
  const LogEntry entry{type, std::string(message)};
  // A sink may add or remove sinks while writing; iterate over a copy.
  const auto sinks = Sinks();
  // The copy also shares ownership, so a sink that removes itself stays alive until its Write
  // returns. One added meanwhile gets only later messages.
  for (const auto& sink : sinks) sink->Write(entry);
}

void Debug::AddSink(std::shared_ptr<LogSink> sink) { Sinks().push_back(std::move(sink)); }

void Debug::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  auto& sinks = Sinks();
  // Sinks match by identity, and one added twice is removed entirely; an unknown sink changes
  // nothing.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Debug::ClearSinks() { Sinks().clear(); }

void TerminalLogSink::Write(const LogEntry& entry) {
  // The message is an argument and not the format, so a percent sign in it prints literally.
  std::fprintf(stdout, "%s%s\n", Prefix(entry.type), entry.message.c_str());
  std::fflush(stdout);
}

// Append mode keeps earlier content. If the file cannot be opened the handle is null and Write
// drops its entries, which isOpen lets the caller detect.
FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
  if (file_) std::fclose(file_);
}

void FileLogSink::Write(const LogEntry& entry) {
  if (!file_) return;
  std::fprintf(file_, "%s%s\n", Prefix(entry.type), entry.message.c_str());
  std::fflush(file_);
}

std::vector<std::string> CaptureLogSink::Messages(LogType type) const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.type == type) out.push_back(e.message);
  return out;
}

bool CaptureLogSink::Contains(std::string_view message) const { return Count(message) > 0; }

bool CaptureLogSink::ContainsSubstring(std::string_view part, LogType type) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.type == type && e.message.find(part) != std::string::npos;
  });
}

// Compares the whole text at any level, without a prefix, since prefixes are added only on output.
int CaptureLogSink::Count(std::string_view message) const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.message == message; }));
}

}  // namespace Engine
