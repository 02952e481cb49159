#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace Engine {

class Runtime;

// The pending delayed calls by method name. Runs in the routine phase: each call's wait is
// counted from the frame after it was made, in scaled time; due calls run in the order made.
class InvokeSystem final : public System {
 public:
  explicit InvokeSystem(Runtime& runtime) : runtime_(runtime) {}

  void Schedule(Component& component, std::string name, float seconds);
  void OnRoutines() override;
  void OnDestroyMarked(Component& component) override;

 private:
  struct Pending {
    Ref<Component> target;
    std::string name;
    float seconds = 0.0f;
    double waited = 0.0;
    int frame = 0;
  };

  Runtime& runtime_;
  std::vector<Pending> pending_;
};

}  // namespace Engine
