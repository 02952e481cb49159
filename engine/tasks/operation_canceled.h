#pragma once

#include <stdexcept>

namespace Engine {

// The outcome of a wait, task or coroutine that was cancelled: thrown out of the interrupted
// wait and carried up the await chain, distinct from normal completion and from failures.
class OperationCanceled : public std::runtime_error {
 public:
  OperationCanceled() : std::runtime_error("The operation was canceled") {}
};

}  // namespace Engine
