#include "game/characters/spider_web.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/data/declaration.h"
#include "engine/math/quaternion.h"
#include "engine/tasks/delay_wait.h"
#include "game/characters/hero.h"

namespace Weapons {
namespace {

const Engine::Declaration<SpiderWeb> spiderWebDeclaration = Engine::Declaration<SpiderWeb>("SpiderWeb")
                                                                .Field("positionType", &SpiderWeb::positionType)
                                                                .Field("quality", &SpiderWeb::quality)
                                                                .Field("damper", &SpiderWeb::damper)
                                                                .Field("strength", &SpiderWeb::strength)
                                                                .Field("velocity", &SpiderWeb::velocity)
                                                                .Field("waveCount", &SpiderWeb::waveCount)
                                                                .Field("waveHeight", &SpiderWeb::waveHeight)
                                                                .Field("affectCurve", &SpiderWeb::affectCurve);

// The share of the remaining way the rope's end covers per second, capped at all of it per frame.
constexpr float GlideRate = 50.0f;

}  // namespace

void SpiderWeb::Awake() {
  _spring.SetTarget(0.0f);
  _lineRenderer = GetComponent<Engine::LineRenderer>();
}

void SpiderWeb::SetHero(Characters::Hero* hero) { _hero = hero; }

void SpiderWeb::Shoot(Engine::Vector3 target) {
  _grapplePoint = target;
  _isShooting = true;
}

void SpiderWeb::Clear() {
  _isShooting = false;
  _currentGrapplePosition = HandPosition();
  _spring.Reset();
  if (_lineRenderer) _lineRenderer->SetPositionCount(0);
}

Engine::Task<> SpiderWeb::Clear(float delay) {
  co_await Engine::Delay(delay);
  Clear();
}

void SpiderWeb::SetColor(Engine::Color color) {
  if (_lineRenderer) _lineRenderer->material()->SetColor(color);
}

Engine::Vector3 SpiderWeb::HandPosition() const {
  const Engine::Transform* hand = _hero ? _hero->GetHand(positionType) : nullptr;
  return hand ? hand->position() : transform().position();
}

void SpiderWeb::DrawRope() {
  if (!_hero || !_isShooting || !_lineRenderer) return;
  const int segments = std::max(quality, 1);
  if (_lineRenderer->positionCount() == 0) {
    _spring.SetVelocity(velocity);
    _lineRenderer->SetPositionCount(segments + 1);
  }
  const float dt = Engine::Time::deltaTime();
  _spring.SetDamper(damper);
  _spring.SetStrength(strength);
  _spring.Update(dt);

  const Engine::Vector3 hand = HandPosition();
  const Engine::Vector3 dir = (_grapplePoint - hand).normalized();
  const Engine::Vector3 up = Engine::Quaternion::LookRotation(dir) * Engine::Vector3::up();
  _currentGrapplePosition += (_grapplePoint - _currentGrapplePosition) * std::clamp(dt * GlideRate, 0.0f, 1.0f);
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    const float wave = waveHeight * std::sin(u * waveCount * std::numbers::pi_v<float>) * _spring.Value() *
                       affectCurve.Evaluate(u);
    _lineRenderer->SetPosition(i, hand + (_currentGrapplePosition - hand) * u + up * wave);
  }
}

}  // namespace Weapons
