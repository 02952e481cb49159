#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/rendering/outline.h"

namespace Characters {

// Base of every animated figure of a level, the hero and the enemies: its outlines and its death.
class Character : public Engine::Behaviour {
 public:
  ~Character() override = 0;

  // Marks the figure dead and reports the death.
  virtual void SetDead();

  bool isDead = false;
  std::vector<Engine::Ref<Engine::Outline>> outlines;
};

}  // namespace Characters
