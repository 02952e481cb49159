#include "game/enemies/weapons/tentacle.h"

#include "engine/data/declaration.h"
#include "game/enemies/venom.h"

namespace Weapons {
namespace {

const Engine::Declaration<Tentacle> tentacleDeclaration = Engine::Declaration<Tentacle>("Tentacle").Base<WavyRope>();

// The end counts as arrived within 1e-5 of its target (the squared distance below this).
constexpr float ArrivedSquared = 9.9999994e-11f;

}  // namespace

void Tentacle::SetEnemy(Characters::Venom* venom) { _venom = venom; }

void Tentacle::Shoot(Engine::Vector3 target, float shootSpeed) {
  ShootAt(target);
  _shootSpeed = shootSpeed;
}

void Tentacle::Clear() {
  WavyRope::Clear();
  onShootComplete = nullptr;
  _triggerOnShootComplete = false;
}

void Tentacle::EndShoot() {
  _shootSpeed = 1.0f;
  ShootAt(Origin());
  Clear(ReturnClearDelay).Forget();
}

Engine::Vector3 Tentacle::Origin() const { return _venom ? _venom->GetTentaclePosition() : transform().position(); }

void Tentacle::OnEndMoved() {
  if (_triggerOnShootComplete || (_currentGrapplePosition - _grapplePoint).sqrMagnitude() >= ArrivedSquared) return;
  _triggerOnShootComplete = true;
  // A copy: the callback may clear the tentacle, which drops the one held.
  if (const std::function<void()> callback = onShootComplete) callback();
}

}  // namespace Weapons
