#pragma once

#include <any>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/data/persistent_call.h"
#include "engine/events/callback.h"
#include "engine/events/game_event.h"

namespace Engine {

// A scene component that hears a shared event while it is active and enabled: it registers in
// OnEnable and unregisters in OnDisable, and answers a raise by invoking its code-bound
// response with the payload, then its data-bound calls (the payload passed as std::any, empty
// for an event without one). A destroyed listener hears nothing more.
template <class... Payload>
class GameEventListenerT : public Behaviour, public EventListener<Payload...> {
  static_assert(sizeof...(Payload) <= 1, "an event carries at most one payload");

 public:
  GameEventT<Payload...>* event = nullptr;  // an asset, held by pointer
  Callback<Payload...> response;
  // Written in files as "response".
  std::vector<PersistentCall> responseCalls;

  void OnEventRaised(const Payload&... payload) override {
    if (!alive()) return;
    response.Invoke(payload...);
    if (alive()) InvokePersistentCalls(responseCalls, std::any(payload...));
  }

 protected:
  void OnEnable() override {
    if (event) event->RegisterListener(*this);
  }
  void OnDisable() override {
    if (event) event->UnregisterListener(*this);
  }
};

using GameEventListener = GameEventListenerT<>;
using StringGameEventListener = GameEventListenerT<std::string>;
using IntGameEventListener = GameEventListenerT<int>;
using Vector2GameEventListener = GameEventListenerT<Vector2>;

}  // namespace Engine
