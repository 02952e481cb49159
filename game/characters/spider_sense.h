#pragma once

#include "engine/core/behaviour.h"

namespace Weapons {

// The danger marks over the hero's head, shown while a danger warning is on.
class SpiderSense : public Engine::Behaviour {
 public:
  // Shows or hides the marks' own object.
  void SetActive(bool value) { gameObject().SetActive(value); }
};

}  // namespace Weapons
