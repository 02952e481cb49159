/*
 * Draws a rope as a line whose end glides to its target while a spring makes it wave. ShootAt only
 * records the target; from then on LateUpdate draws the rope through DrawRope until Clear. An
 * empty line is the sign of a new rope, so Clear must empty it for the next shot to get its kick.
 */
#include "game/characters/wavy_rope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/data/declaration.h"
#include "engine/math/quaternion.h"
#include "engine/tasks/delay_wait.h"

namespace Weapons {
namespace {

const Engine::Declaration<WavyRope> wavyRopeDeclaration = Engine::Declaration<WavyRope>("WavyRope")
                                                              .Field("quality", &WavyRope::quality)
                                                              .Field("damper", &WavyRope::damper)
                                                              .Field("strength", &WavyRope::strength)
                                                              .Field("velocity", &WavyRope::velocity)
                                                              .Field("waveCount", &WavyRope::waveCount)
                                                              .Field("waveHeight", &WavyRope::waveHeight)
                                                              .Field("affectCurve", &WavyRope::affectCurve);

}  // namespace

WavyRope::~WavyRope() = default;

void WavyRope::Awake() {
  _spring.SetTarget(0.0f);
  _lineRenderer = GetComponent<Engine::LineRenderer>();
}

void WavyRope::ShootAt(Engine::Vector3 target) {
  _grapplePoint = target;
  _isShooting = true;
}

void WavyRope::Clear() {
  _isShooting = false;
  _currentGrapplePosition = Origin();
  _spring.Reset();
  if (_lineRenderer) _lineRenderer->SetPositionCount(0);
}

// A rope shot again during the wait is pulled in too.
Engine::Task<> WavyRope::Clear(float delay) {
  co_await Engine::Delay(delay);
  Clear();
}

void WavyRope::DrawRope() {
  if (!HasOwner() || !_isShooting || !_lineRenderer) return;
  const int segments = std::max(quality, 1);
  if (_lineRenderer->positionCount() == 0) {
    _spring.SetVelocity(velocity);
    _lineRenderer->SetPositionCount(segments + 1);
  }
  const float dt = Engine::Time::deltaTime();
  // Passed on each frame, so changed settings act on a rope already out.
  _spring.SetDamper(damper);
  _spring.SetStrength(strength);
  _spring.Update(dt);

  const Engine::Vector3 origin = Origin();
  const Engine::Vector3 dir = (_grapplePoint - origin).normalized();
  const Engine::Vector3 up = Engine::Quaternion::LookRotation(dir) * Engine::Vector3::up();
  // The clamp stops the end from overshooting: at the web's rate of 50, a frame of 1/60 s covers
  // 0.83 of the way, while one of 0.03 s would give 1.5 and covers just the whole of it.
  _currentGrapplePosition += (_grapplePoint - _currentGrapplePosition) * std::clamp(GlideShare(dt), 0.0f, 1.0f);
  OnEndMoved();
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    // A whole waveCount makes the sine zero at both ends, so the line meets its origin and its
    // gliding end: with 3, u = 1 gives sin(3 pi) = 0.
    const float wave = waveHeight * std::sin(u * waveCount * std::numbers::pi_v<float>) * _spring.Value() *
                       affectCurve.Evaluate(u);
    _lineRenderer->SetPosition(i, origin + (_currentGrapplePosition - origin) * u + up * wave);
  }
}

}  // namespace Weapons
