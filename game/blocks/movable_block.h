#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Blocks {

// A prop that travels round a closed loop of waypoints at a constant speed, pausing one frame
// at each. The waypoints are read every frame, so they may move.
class MovableBlock final : public Engine::Behaviour {
 public:
  // The waypoints in order (level data; at least one).
  std::vector<Engine::Ref<Engine::Transform>> positions;
  // World units a second of game time.
  float speed = 1.0f;

  // Squared distance under which the block counts as on its waypoint.
  static constexpr float ArrivalSqrDistance = 1e-10f;

 protected:
  void Start() override;
  void Update() override;

 private:
  int _nextPosIndex = 0;
  Engine::Ref<Engine::Transform> _nextPos;
};

}  // namespace Blocks
