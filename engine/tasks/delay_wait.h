#pragma once

#include "engine/tasks/wait_node.h"

namespace Engine {

// Waits an amount of scaled or real time. It ends in the first check where the time passed
// since the frame it began in reaches its length, so a length of 0 or less ends next frame.
class DelayWait final : public WaitNode {
 public:
  DelayWait(float seconds, bool realtime, CancellationToken token = {})
      : WaitNode(std::move(token)), seconds_(seconds), realtime_(realtime) {}
  // The length asked for.
  float await_resume() const {
    ThrowIfFailed();
    return seconds_;
  }

 protected:
  void Begin(const TimeState& time) override { start_ = Clock(time); }
  // A millionth of a second absorbs the rounding of summed frame deltas.
  bool Over(const TimeState& time) override { return Clock(time) - start_ + 1e-6 >= seconds_; }

 private:
  double Clock(const TimeState& time) const { return realtime_ ? time.unscaledTime : time.time; }

  float seconds_;
  bool realtime_;
  double start_ = 0.0;
};

// Scaled time, for tasks; a cancelled token ends the wait with OperationCanceled.
inline DelayWait Delay(float seconds, CancellationToken token = {}) { return DelayWait(seconds, false, std::move(token)); }
inline DelayWait DelayRealtime(float seconds, CancellationToken token = {}) {
  return DelayWait(seconds, true, std::move(token));
}
// The same waits under the names routines use.
inline DelayWait WaitForSeconds(float seconds) { return DelayWait(seconds, false); }
inline DelayWait WaitForSecondsRealtime(float seconds) { return DelayWait(seconds, true); }

}  // namespace Engine
