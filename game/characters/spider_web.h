#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/rendering/line_renderer.h"
#include "game/core/position_type.h"

namespace Characters {
class Hero;
}

namespace Weapons {

// One of the hero's two web ropes, drawn as a line from its hand.
class SpiderWeb : public Engine::Behaviour {
 public:
  void SetHero(Characters::Hero* hero);
  // Pulls the rope in: no line, its end back at the hand.
  void Clear();
  // The colour of the line's own material.
  void SetColor(Engine::Color color);
  bool IsShooting() const { return _isShooting; }

  // The hand the rope starts from: Left the left hand, any other value the right.
  Korvo::PositionType positionType = Korvo::PositionType::Left;

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::LineRenderer> _lineRenderer;
  Engine::Ref<Characters::Hero> _hero;
  bool _isShooting = false;
};

}  // namespace Weapons
