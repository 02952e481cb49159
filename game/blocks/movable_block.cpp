/*
 * Moves a prop from waypoint to waypoint by a limited step each frame. Start picks the first
 * waypoint, and Update either steps towards the current one or, once there, selects the next.
 */
#include "game/blocks/movable_block.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"

namespace Blocks {
namespace {

const Engine::Declaration<MovableBlock> movableBlockDeclaration = Engine::Declaration<MovableBlock>("MovableBlock")
                                                                      .Field("positions", &MovableBlock::positions)
                                                                      .Field("speed", &MovableBlock::speed);

}  // namespace

void MovableBlock::Start() {
  if (positions.empty()) {
    Engine::Debug::LogWarning("MovableBlock '" + gameObject().name() + "' has no waypoints: it stays where it is");
    return;
  }
  _nextPos = positions[0];
}

void MovableBlock::Update() {
  // With no waypoints the target stays null, and leaving here also keeps the modulo below from
  // dividing by zero.
  if (!_nextPos) return;
  const Engine::Vector3 position = transform().position();
  const Engine::Vector3 target = _nextPos->position();
  // The squared limit of 1e-10 is a distance of 0.00001; MoveTowards stops exactly on the target,
  // so so small a limit is still met.
  if ((position - target).sqrMagnitude() < ArrivalSqrDistance) {
    // Three waypoints give the indices 0, 1, 2 and then 0 again.
    _nextPosIndex = (_nextPosIndex + 1) % static_cast<int>(positions.size());
    _nextPos = positions[static_cast<std::size_t>(_nextPosIndex)];
    return;
  }
  transform().SetPosition(Engine::Vector3::MoveTowards(position, target, speed * Engine::Time::deltaTime()));
}

}  // namespace Blocks
