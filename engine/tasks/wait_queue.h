#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/time.h"

namespace Engine {

class WaitNode;

// The pending waits of one kind of coroutine, in the order they began. Each frame's check
// resumes the coroutines whose waits are over, in that order; waits begun during the check
// are first looked at in the next frame.
class WaitQueue {
 public:
  WaitQueue() = default;
  WaitQueue(const WaitQueue&) = delete;
  WaitQueue& operator=(const WaitQueue&) = delete;
  // Waits still queued forget the queue.
  ~WaitQueue();

  void Add(WaitNode& node);
  void Remove(WaitNode& node);
  void Run(const TimeState& time);
  std::size_t size() const { return nodes_.size() - holes_; }

 private:
  void Compact();

  std::vector<WaitNode*> nodes_;
  std::size_t holes_ = 0;
};

}  // namespace Engine
