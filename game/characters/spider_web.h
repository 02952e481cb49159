#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/rendering/line_renderer.h"
#include "engine/tasks/task.h"
#include "game/core/position_type.h"
#include "game/core/spring.h"

namespace Characters {
class Hero;
}

namespace Weapons {

// One of the hero's two web ropes: a line from its hand whose end glides to the grapple point,
// with a wave that a damped spring kicks at each new rope and lets settle.
class SpiderWeb : public Engine::Behaviour {
 public:
  void SetHero(Characters::Hero* hero);
  // Sends the rope to `target`; the drawing starts next frame. A rope already out only moves
  // its target.
  void Shoot(Engine::Vector3 target);
  // Pulls the rope in: no line, its end back at the hand, the spring at rest.
  void Clear();
  // The same after `delay` seconds of game time.
  Engine::Task<> Clear(float delay);
  // The colour of the line's own material.
  void SetColor(Engine::Color color);
  bool IsShooting() const { return _isShooting; }
  Engine::Vector3 CurrentGrapplePosition() const { return _currentGrapplePosition; }

  // The hand the rope starts from: Left the left hand, any other value the right.
  Korvo::PositionType positionType = Korvo::PositionType::Left;
  // Line segments; the line has quality + 1 points.
  int quality = 1;
  float damper = 0.0f;
  float strength = 0.0f;
  // The spring's kick at the start of each drawn rope.
  float velocity = 0.0f;
  // Half waves along the rope.
  float waveCount = 0.0f;
  float waveHeight = 0.0f;
  // Scales the wave from the hand (0) to the end (1).
  Engine::AnimationCurve affectCurve;

 protected:
  void Awake() override;
  void LateUpdate() override { DrawRope(); }

 private:
  void DrawRope();
  Engine::Vector3 HandPosition() const;

  Engine::Ref<Characters::Hero> _hero;
  bool _isShooting = false;
  Engine::Vector3 _grapplePoint;
  Utils::Spring _spring;
  Engine::Ref<Engine::LineRenderer> _lineRenderer;
  Engine::Vector3 _currentGrapplePosition;
};

}  // namespace Weapons
