#include "engine/events/game_event_listener.h"

#include "engine/events/event_declaration.h"

namespace Engine {
namespace {

// The engine's events and their listeners; the game declares its record events the same way.
const EventDeclaration<> gameEvent("GameEvent");
const EventDeclaration<std::string> stringGameEvent("StringGameEvent");
const EventDeclaration<int> intGameEvent("IntGameEvent");
const EventDeclaration<Vector2> vector2GameEvent("Vector2GameEvent");

}  // namespace
}  // namespace Engine
