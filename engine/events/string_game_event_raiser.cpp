/*
 * Makes the component and its Raise reachable by name from data; a raise runs the event's
 * listeners before it returns, and does nothing while no event is set.
 */
#include "engine/events/string_game_event_raiser.h"

#include "engine/data/declaration.h"

namespace Engine {
namespace {

const Declaration<StringGameEventRaiser> raiserDeclaration =
    Declaration<StringGameEventRaiser>("StringGameEventRaiser")
        .Field("event", &StringGameEventRaiser::event)
        .Method("Raise", &StringGameEventRaiser::Raise);

}  // namespace

void StringGameEventRaiser::Raise(const std::string& payload) const {
  if (event) event->Raise(payload);
}

}  // namespace Engine
