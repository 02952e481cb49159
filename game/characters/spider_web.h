#pragma once

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "game/characters/wavy_rope.h"
#include "game/core/position_type.h"

namespace Characters {
class Hero;
}

namespace Weapons {

// One of the hero's two web ropes: a line from its hand whose end glides to the grapple point,
// with a wave that a damped spring kicks at each new rope and lets settle.
class SpiderWeb : public WavyRope {
 public:
  void SetHero(Characters::Hero* hero);
  // Sends the rope to `target`; the drawing starts next frame. A rope already out only moves
  // its target.
  void Shoot(Engine::Vector3 target) { ShootAt(target); }
  // The colour of the line's own material.
  void SetColor(Engine::Color color);

  // The hand the rope starts from: Left the left hand, any other value the right.
  Korvo::PositionType positionType = Korvo::PositionType::Left;

 protected:
  bool HasOwner() const override { return static_cast<bool>(_hero); }
  // The hand, or the rope's own place without its hero.
  Engine::Vector3 Origin() const override;
  // Fifty times the frame time of the remaining way.
  float GlideShare(float dt) const override { return dt * GlideRate; }

 private:
  static constexpr float GlideRate = 50.0f;

  Engine::Ref<Characters::Hero> _hero;
};

}  // namespace Weapons
