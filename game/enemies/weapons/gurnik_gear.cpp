/*
 * Turns the gear by a random step each frame until it is dropped.
 */
#include "game/enemies/weapons/gurnik_gear.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"

namespace Weapons::Gurnik {
namespace {

const Engine::Declaration<Gear> gearDeclaration = Engine::Declaration<Gear>("Gurnik.Gear").Base<EnemyWeapon>();

}  // namespace

void Gear::Update() {
  if (!_active) return;
  const float dt = Engine::Time::deltaTime();
  // Each axis draws afresh every frame, so the tumble is uneven; at 200 degrees per second and a
  // frame of 0.02 s an axis turns by 4 degrees at most.
  const float x = Engine::Random::Range(0.0f, RotationSpeed);
  const float y = Engine::Random::Range(0.0f, RotationSpeed);
  const float z = Engine::Random::Range(0.0f, RotationSpeed);
  transform().Rotate({x * dt, y * dt, z * dt});
}

void Gear::Drop() {
  _active = false;
  EnemyWeapon::Drop();
}

}  // namespace Weapons::Gurnik
