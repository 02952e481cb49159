#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/rendering/line_renderer.h"
#include "engine/tasks/task.h"
#include "game/core/spring.h"

namespace Weapons {

// Base of the ropes drawn after each frame's animation (the hero's web ropes, the boss's
// tentacles): a line from its owner's origin whose end glides to a target, with a wave that a
// damped spring kicks at the first frame after each clear and lets settle.
class WavyRope : public Engine::Behaviour {
 public:
  ~WavyRope() override = 0;

  // Pulls the rope in: no line, its end back at the origin, the spring at rest.
  virtual void Clear();
  // The same after `delay` seconds of game time (ends with the rope's object).
  Engine::Task<> Clear(float delay);
  bool IsShooting() const { return _isShooting; }
  Engine::Vector3 CurrentGrapplePosition() const { return _currentGrapplePosition; }

  // Line segments; the line has quality + 1 points.
  int quality = 1;
  float damper = 0.0f;
  float strength = 0.0f;
  // The spring's kick at the start of each drawn rope.
  float velocity = 0.0f;
  // Half waves along the rope.
  float waveCount = 0.0f;
  float waveHeight = 0.0f;
  // Scales the wave from the origin (0) to the end (1).
  Engine::AnimationCurve affectCurve;

 protected:
  void Awake() override;
  void LateUpdate() override { DrawRope(); }
  // Sends the end to `target`; the drawing starts next frame.
  void ShootAt(Engine::Vector3 target);
  // Whether the owner the rope is drawn for is there.
  virtual bool HasOwner() const = 0;
  // Where the rope starts this frame.
  virtual Engine::Vector3 Origin() const = 0;
  // The share of the remaining way the end covers in a frame of `dt` seconds, 0 to 1.
  virtual float GlideShare(float dt) const = 0;
  // After the end moved in a drawn frame, before the points are set.
  virtual void OnEndMoved() {}

  Engine::Vector3 _grapplePoint;
  Engine::Vector3 _currentGrapplePosition;

 private:
  void DrawRope();

  bool _isShooting = false;
  Utils::Spring _spring;
  Engine::Ref<Engine::LineRenderer> _lineRenderer;
};

}  // namespace Weapons
