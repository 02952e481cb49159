/*
 * Passes the walk clip's footfall event on to the boss through a method registered by name; the
 * cast turns a missing or different boss into silence.
 */
#include "game/enemies/venom_animation_listener.h"

#include "engine/data/declaration.h"
#include "game/enemies/venom.h"

namespace Characters {
namespace {

const Engine::Declaration<VenomAnimationListener> venomAnimationListenerDeclaration =
    Engine::Declaration<VenomAnimationListener>("VenomAnimationListener")
        .Field("boss", &VenomAnimationListener::boss)
        .Method("PlayWalkSfx", &VenomAnimationListener::PlayWalkSfx);

}  // namespace

void VenomAnimationListener::PlayWalkSfx() {
  if (const auto* venom = dynamic_cast<const Venom*>(boss.get())) venom->PlayWalkSfx();
}

}  // namespace Characters
