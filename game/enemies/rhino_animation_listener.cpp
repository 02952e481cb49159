/*
 * Routes each animation event to the one boss type that answers it, so the same listener serves
 * both rhinos.
 */
#include "game/enemies/rhino_animation_listener.h"

#include "engine/data/declaration.h"
#include "game/enemies/rhino_ranger.h"
#include "game/enemies/rhino_runner.h"

namespace Characters {
namespace {

const Engine::Declaration<RhinoAnimationListener> rhinoAnimationListenerDeclaration =
    Engine::Declaration<RhinoAnimationListener>("RhinoAnimationListener")
        .Field("boss", &RhinoAnimationListener::boss)
        .Method("PlayRunSfx", &RhinoAnimationListener::PlayRunSfx)
        .Method("PlayAimSfx", &RhinoAnimationListener::PlayAimSfx);

}  // namespace

void RhinoAnimationListener::PlayRunSfx() {
  // The cast yields null for another boss type, and for a null pointer too, so an event that does
  // not fit is dropped without effect.
  if (auto* runner = dynamic_cast<RhinoRunner*>(boss.get())) runner->PlayRunSfx();
}

void RhinoAnimationListener::PlayAimSfx() {
  if (auto* ranger = dynamic_cast<RhinoRanger*>(boss.get())) ranger->PlayAimSfx();
}

}  // namespace Characters
