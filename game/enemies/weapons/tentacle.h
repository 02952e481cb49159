#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game/characters/wavy_rope.h"

namespace Characters {
class Venom;
}

namespace Weapons {

// One of the tentacle boss's tentacles: a line from the boss's tentacle point whose end glides to
// its target at a speed of its own, reports its arrival once per clear, and can be drawn back.
class Tentacle : public WavyRope {
 public:
  using WavyRope::Clear;

  void SetEnemy(Characters::Venom* venom);
  // Sends the end to `target` gliding at `shootSpeed` times the base rate; the arrival callback
  // and its flag are left as they are.
  void Shoot(Engine::Vector3 target, float shootSpeed);
  // Pulls the tentacle in and forgets the arrival callback.
  void Clear() override;
  // Draws the end back to the tentacle point at the base rate and clears 0.25 s of game time later.
  void EndShoot();
  // The arrival has been reported since the last clear.
  bool ShootCompleteTriggered() const { return _triggerOnShootComplete; }

  // Invoked once when the end arrives, until the next clear.
  std::function<void()> onShootComplete;

  // The share of the remaining way covered per second at speed 1.
  static constexpr float GlideRate = 30.0f;
  static constexpr float ReturnClearDelay = 0.25f;

 protected:
  bool HasOwner() const override { return static_cast<bool>(_venom); }
  // The boss's tentacle point, or the tentacle's own place without its boss.
  Engine::Vector3 Origin() const override;
  float GlideShare(float dt) const override { return dt * GlideRate * _shootSpeed; }
  // Reports the arrival once the end lies within 1e-5 of its target.
  void OnEndMoved() override;

 private:
  Engine::Ref<Characters::Venom> _venom;
  float _shootSpeed = 1.0f;
  bool _triggerOnShootComplete = false;
};

}  // namespace Weapons
