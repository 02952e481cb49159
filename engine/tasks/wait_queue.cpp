/*
 * Holds pending waits by raw pointer and wakes those that are over. Removing only blanks a slot,
 * so indexes hold while Run resumes coroutines.
 */
#include "engine/tasks/wait_queue.h"

#include <algorithm>

#include "engine/tasks/wait_node.h"

namespace Engine {

WaitQueue::~WaitQueue() {
  for (WaitNode* node : nodes_)
    if (node) node->queue_ = nullptr;
}

void WaitQueue::Add(WaitNode& node) {
  node.queue_ = this;
  node.slot_ = nodes_.size();
  nodes_.push_back(&node);
}

void WaitQueue::Remove(WaitNode& node) {
  if (node.slot_ < nodes_.size() && nodes_[node.slot_] == &node) {
    nodes_[node.slot_] = nullptr;
    ++holes_;
  }
  node.queue_ = nullptr;
}

void WaitQueue::Run(const TimeState& time) {
  // Indexing, not iterating: resumed coroutines add and remove waits.
  const std::size_t count = nodes_.size();
  for (std::size_t i = 0; i < count; ++i) {
    WaitNode* node = nodes_[i];
    if (!node || node->frame_ >= time.frameCount || !node->Poll(time)) continue;
    CoroutinePromise* waiter = node->waiter_;
    // Unlinked before Wake, because resuming may destroy the frame that holds the node.
    Remove(*node);
    node->waiter_ = nullptr;
    waiter->SetWait(nullptr);
    waiter->Wake();
  }
  Compact();
}

void WaitQueue::Compact() {
  if (holes_ == 0) return;
  std::erase(nodes_, nullptr);
  // Remove finds a node by slot_, so slots follow the new positions: in [a, null, b], b goes from
  // 2 to 1.
  for (std::size_t i = 0; i < nodes_.size(); ++i) nodes_[i]->slot_ = i;
  holes_ = 0;
}

}  // namespace Engine
