#pragma once

#include <cstdint>

namespace Engine {

// Names a routine started on a component, for stopping it. Empty when nothing was started;
// the value stays set after the routine has ended or been stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}

  std::uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  std::uint64_t id_ = 0;
};

}  // namespace Engine
