// The reader of scripted touches: every step it keeps has a finite moment and position, and the
// script plays to its end.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/input/scripted_input.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  Engine::ScriptedInput script =
      Engine::ScriptedInput::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  for (const Engine::ScriptedInput::Step& step : script.steps()) {
    const bool moment = step.frame ? *step.frame >= 0 : std::isfinite(step.time) && step.time >= 0.0;
    if (!moment || !std::isfinite(step.input.position.x) || !std::isfinite(step.input.position.y)) std::abort();
  }
  std::vector<Engine::PointerInput> due;
  script.Poll(1e300, INT_MAX, due);
  if (!script.finished() || due.size() != script.steps().size()) std::abort();
  return 0;
}
