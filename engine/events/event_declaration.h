#pragma once

#include <string>

#include "engine/data/declaration.h"
#include "engine/events/game_event.h"
#include "engine/events/game_event_listener.h"

namespace Engine {

// Declares, in one line, an event asset with its payload type and the listener component that
// hears it: the event is named `eventName` in files, the listener `eventName` + "Listener".
//
//   static const EventDeclaration<StartLevel> startLevelEvent("StartLevelEvent");
//
// lets {"type": "StartLevelEvent"} load as a GameEventT<StartLevel> and a scene hold a
// {"type": "StartLevelEventListener", "fields": {"event": "Shared/evt_StartLevel", "response": [...]}}.
template <class... Payload>
class EventDeclaration {
 public:
  explicit EventDeclaration(const std::string& eventName)
      : event_(Declaration<GameEventT<Payload...>>(eventName).Named(&SharedAsset::SetName)),
        listener_(Declaration<GameEventListenerT<Payload...>>(eventName + "Listener")
                      .Field("event", &GameEventListenerT<Payload...>::event)
                      .Field("response", &GameEventListenerT<Payload...>::responseCalls)) {}

 private:
  Declaration<GameEventT<Payload...>> event_;
  Declaration<GameEventListenerT<Payload...>> listener_;
};

}  // namespace Engine
