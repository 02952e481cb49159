/*
 * Builds a list of timed pointer steps from text, a file or chained calls, and plays it through
 * Poll. Load passes the whole file to Parse, which judges each line alone, so a bad one costs only
 * itself. Steps are never sorted: Poll walks the list once with a forward cursor, so a late step
 * holds back those listed after it.
 */
#include "engine/input/scripted_input.h"

#include <charconv>
#include <cmath>
#include <type_traits>
#include <fstream>
#include <sstream>

#include "engine/diagnostics/debug.h"

namespace Engine {
namespace {

std::optional<PointerAction> ParseAction(std::string_view word) {
  if (word == "press") return PointerAction::Press;
  if (word == "move") return PointerAction::Move;
  if (word == "release") return PointerAction::Release;
  return std::nullopt;
}

// The whole of `text` as a number; "nan" and "inf" are no numbers of a script.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  T value{};
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // Parsing stops at the first character that doesn't fit, so the end check is what refuses
  // "12px", or "1.5" when an int is wanted.
  if (error != std::errc() || ptr != end) return false;
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

// Fills `step` from one line; returns an explanation when the line is bad.
std::optional<std::string> ParseLine(const std::string& line, ScriptedInput::Step& step) {
  std::istringstream words(line);
  std::string time, action, x, y, extra;
  // The fifth read has to fail: any extra word, even a trailing remark, makes the line bad.
  if (!(words >> time >> action >> x >> y) || (words >> extra)) return "expected `TIME ACTION X Y`";
  // The suffix alone picks the frame form, so "1.5f" is read as a frame number and refused, not
  // taken as seconds.
  if (!time.empty() && time.back() == 'f') {
    int frame = 0;
    if (!ParseNumber(std::string_view(time).substr(0, time.size() - 1), frame) || frame < 0)
      return "bad frame number '" + time + "'";
    step.frame = frame;
  } else if (!ParseNumber(std::string_view(time), step.time) || step.time < 0.0) {
    return "bad time '" + time + "'";
  }
  const std::optional<PointerAction> kind = ParseAction(action);
  if (!kind) return "unknown action '" + action + "'";
  step.input.action = *kind;
  if (!ParseNumber(std::string_view(x), step.input.position.x) || !ParseNumber(std::string_view(y), step.input.position.y))
    return "bad position '" + x + " " + y + "'";
  return std::nullopt;
}

}  // namespace

ScriptedInput ScriptedInput::Parse(std::string_view text, std::string_view source) {
  std::vector<Step> steps;
  std::istringstream lines{std::string(text)};
  std::string line;
  // Blank and comment lines are counted too, so the logged number matches the line in the source.
  for (int number = 1; std::getline(lines, line); ++number) {
    // Including "\r" lets an empty line with Windows line endings count as blank.
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    // A fresh step for each line, since ParseLine may fill part of it before it fails.
    Step step;
    if (const auto problem = ParseLine(line, step)) {
      Debug::LogError(std::string(source) + ":" + std::to_string(number) + ": " + *problem + "; line skipped");
      continue;
    }
    steps.push_back(step);
  }
  return ScriptedInput(std::move(steps));
}

ScriptedInput ScriptedInput::Load(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    Debug::LogError("Input script " + path + " could not be opened; no input will be played");
    return ScriptedInput();
  }
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path);
}

ScriptedInput& ScriptedInput::At(double seconds, PointerAction action, float x, float y) {
  // Appended whatever its time, so calls should be made in playing order.
  steps_.push_back(Step{seconds, std::nullopt, PointerInput{action, Vector2(x, y)}});
  return *this;
}

ScriptedInput& ScriptedInput::AtFrame(int frame, PointerAction action, float x, float y) {
  steps_.push_back(Step{0.0, frame, PointerInput{action, Vector2(x, y)}});
  return *this;
}

void ScriptedInput::Poll(double unscaledTime, int frameCount, std::vector<PointerInput>& due) {
  // A tiny tolerance so that a step at 0.5 s is due in the frame whose summed deltas make 0.5.
  constexpr double kTolerance = 1e-6;
  while (next_ < steps_.size()) {
    const Step& step = steps_[next_];
    // Reaching is "at or after", so a step for frame 90 still plays if the first poll is at frame
    // 92. With steps at 2 s and then 1 s, both come out in the first frame that reaches 2 s.
    const bool reached = step.frame ? frameCount >= *step.frame : unscaledTime + kTolerance >= step.time;
    if (!reached) break;
    due.push_back(step.input);
    ++next_;
  }
}

}  // namespace Engine
