/*
 * Steps a damped spring by updating velocity first, then moving the value with that new velocity
 * rather than the old.
 */
#include "game/core/spring.h"

#include <cmath>

namespace Utils {

void Spring::Update(float deltaTime) {
  const float distance = target_ - value_;
  const float direction = distance >= 0.0f ? 1.0f : -1.0f;
  const float force = std::fabs(distance) * strength_;
  velocity_ += (direction * force - velocity_ * damper_) * deltaTime;
  value_ += velocity_ * deltaTime;
}

}  // namespace Utils
