#pragma once

#include "engine/tasks/task.h"

namespace Characters::EnemyProperties {

// What a boss's property reaches its boss through: the boss's hit reaction.
class IBossProperty {
 public:
  virtual ~IBossProperty() = default;
  // The boss's reaction to one hit, awaitable; the property starts it without waiting.
  virtual Engine::Task<> Hit() = 0;
};

}  // namespace Characters::EnemyProperties
