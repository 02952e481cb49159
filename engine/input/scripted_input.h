#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_backend.h"

namespace Engine {

// Pointer input played from a list of timed presses, moves and releases, for tests and
// automatic play. Each step is due at a moment of unscaled time (seconds since the run began)
// or at a frame number; steps are delivered in list order, each in the first frame that
// reaches its moment (a step never overtakes an earlier one).
//
// Text form, one step a line: `TIME ACTION X Y`, where TIME is seconds (`1.5`) or a frame
// number followed by `f` (`90f`), ACTION is `press`, `move` or `release`, X and Y are pixels.
// Blank lines and lines starting with `#` are skipped; a bad line is logged and skipped.
class ScriptedInput final : public InputBackend {
 public:
  struct Step {
    double time = 0.0;               // seconds of unscaled time, when frame is not set
    std::optional<int> frame;        // frame number, when set
    PointerInput input;
  };

  ScriptedInput() = default;
  explicit ScriptedInput(std::vector<Step> steps) : steps_(std::move(steps)) {}

  // Parses the text form; `source` names it in log lines.
  static ScriptedInput Parse(std::string_view text, std::string_view source = "input script");
  // Reads a file in the text form; a missing file is logged and gives an empty script.
  static ScriptedInput Load(const std::string& path);

  ScriptedInput& At(double seconds, PointerAction action, float x, float y);
  ScriptedInput& AtFrame(int frame, PointerAction action, float x, float y);

  const std::vector<Step>& steps() const { return steps_; }
  bool finished() const { return next_ >= steps_.size(); }

  void Poll(double unscaledTime, int frameCount, std::vector<PointerInput>& due) override;

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
};

}  // namespace Engine
