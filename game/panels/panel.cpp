/*
 * Switches the screen's object on or off; the overriding screens end their own work with these
 * calls.
 */
#include "game/panels/panel.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"

namespace Panels {
namespace {

// Both methods are virtual, so a call through these pointers reaches the override.
const Engine::Declaration<Panel> panelDeclaration =
    Engine::Declaration<Panel>("Panel").Method("Show", &Panel::Show).Method("Hide", &Panel::Hide);

}  // namespace

void Panel::Show() { gameObject().SetActive(true); }

void Panel::Hide() { gameObject().SetActive(false); }

}  // namespace Panels
