#pragma once

#include "engine/tasks/wait_node.h"

namespace Engine {

// Waits until the next frame's check.
class FrameWait final : public WaitNode {
 public:
  using WaitNode::WaitNode;
  void await_resume() const { ThrowIfFailed(); }

 protected:
  bool Over(const TimeState&) override { return true; }
};

inline FrameWait NextFrame(CancellationToken token = {}) { return FrameWait(std::move(token)); }

}  // namespace Engine
