#pragma once

#include "engine/core/behaviour.h"

namespace Blocks {

// The base of the props a button can switch: `Enable` and `Disable` do nothing here.
class Block : public Engine::Behaviour {
 public:
  virtual void Enable(bool playSfx);
  virtual void Disable(bool playSfx);

  // Whether the prop is switched on (level data).
  bool enable = false;
};

}  // namespace Blocks
