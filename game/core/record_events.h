#pragma once

#include "engine/events/callback.h"
#include "engine/events/game_event.h"
#include "engine/events/game_event_listener.h"
#include "engine/events/reference.h"
#include "engine/events/variable.h"

namespace Korvo {

// The shared variable and event classes closed over one game record, adding nothing to them.
template <class Record>
struct RecordEvents {
  // The event asset carrying one record.
  using GameEvent = Engine::GameEventT<Record>;
  // The scene listener that answers the event's raises with its callback list.
  using GameEventListener = Engine::GameEventListenerT<Record>;
  // The one-argument callback list the scene data fills.
  using Callback = Engine::Callback<Record>;
  // The callback list a variable of the record would raise on change.
  using Event = Engine::Callback<Record>;
  using Variable = Engine::Variable<Record>;
  // A constant record or a variable asset.
  using Reference = Engine::Reference<Record, Variable>;
};

}  // namespace Korvo
