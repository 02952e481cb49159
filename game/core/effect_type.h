#pragma once

namespace Korvo {

// A pooled particle effect.
enum class EffectType : int {
  Blood = 0,
  TentacleCollision = 1,
};

}  // namespace Korvo
