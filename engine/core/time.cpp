/*
 * Answers the static clock calls from the TimeState of the current Runtime, so each getter and
 * setter works on the clock of whichever run is current.
 */
#include "engine/core/time.h"

#include "engine/core/runtime.h"

namespace Engine {
namespace {
TimeState& State() { return Runtime::Current().time(); }
}  // namespace

float Time::deltaTime() {
  const TimeState& s = State();
  return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
// The clock is kept as a double and narrowed on the way out, so the loss of precision in a long
// run stays out of the stored time.
float Time::time() { return static_cast<float>(State().time); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
int Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0.0f ? 0.0f : scale; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { State().fixedDeltaTime = seconds; }
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { State().maximumDeltaTime = seconds; }

}  // namespace Engine
