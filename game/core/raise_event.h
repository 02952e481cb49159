#pragma once

namespace Korvo {

// Raises a shared event the scene data may have left unset; an unset one is passed over.
template <class Event, class... Payload>
void RaiseEvent(Event* event, const Payload&... payload) {
  if (event) event->Raise(payload...);
}

}  // namespace Korvo
