/*
 * Spins the saw while it is active, scaled by frame time: a frame of 0.02 s turns it by -4 degrees
 * about y.
 */
#include "game/enemies/weapons/gurnik_saw.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"

namespace Weapons::Gurnik {
namespace {

const Engine::Declaration<Saw> sawDeclaration = Engine::Declaration<Saw>("Gurnik.Saw").Base<EnemyWeapon>();

}  // namespace

void Saw::Update() {
  if (_active) transform().Rotate({0.0f, -SpinSpeed * Engine::Time::deltaTime(), 0.0f});
}

}  // namespace Weapons::Gurnik
