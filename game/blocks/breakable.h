#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tasks/task.h"

namespace Blocks {

// The base of the props that shatter into their pieces: the pieces are found once, on
// creation, and after a break each shrinks to nothing, staying in the level until it unloads.
class Breakable : public Engine::Behaviour {
 public:
  // Waits `delay` seconds of game time, then shrinks `t` to nothing in ShrinkTime, if it is
  // still there.
  static Engine::Task<> DestroyDelay(Engine::Ref<Engine::Transform> t, float delay);

  bool IsBroken() const { return _isBreak; }

  // Seconds of game time from the break to the pieces' shrinking.
  static constexpr float PieceLifetime = 5.0f;
  static constexpr float ShrinkTime = 0.5f;
  // Degrees a second at most of the spin each piece gets, about y.
  static constexpr float PieceSpin = 90.0f;

 protected:
  // Gathers the pieces: the colliders under the prop other than its own, and the bodies under
  // it (its own too when `withOwnBody`).
  void FindPieces(bool withOwnBody);
  // The first break: true once, false ever after.
  bool StartBreak();
  // A spin of up to PieceSpin either way about y.
  static void Spin(Engine::Rigidbody& body);
  // Each piece collider on and solid, moved to `layer` unless KeepLayer, shrinking after
  // PieceLifetime.
  void ReleasePieceColliders(int layer) const;

  static constexpr int KeepLayer = -1;

  std::vector<Engine::Ref<Engine::Rigidbody>> _childRigidBodies;
  std::vector<Engine::Ref<Engine::Collider>> _childColliders;

 private:
  bool _isBreak = false;
};

}  // namespace Blocks
