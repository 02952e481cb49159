#pragma once

#include "engine/core/behaviour.h"

namespace Blocks {

// A prop that spins about its own z axis for ever.
class RotatableBlock final : public Engine::Behaviour {
 public:
  // Degrees a second of game time.
  float speed = 10.0f;

 protected:
  void Update() override;
};

}  // namespace Blocks
