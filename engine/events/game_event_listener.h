#pragma once

#include "engine/core/behaviour.h"
#include "engine/events/callback.h"
#include "engine/events/game_event.h"

namespace Engine {

// A scene component that hears a shared event while it is active and enabled: it registers in
// OnEnable and unregisters in OnDisable, and answers a raise by invoking its response with the
// payload. A destroyed listener hears nothing more.
template <class... Payload>
class GameEventListenerT : public Behaviour, public EventListener<Payload...> {
 public:
  GameEventT<Payload...>* event = nullptr;  // an asset, held by pointer
  Callback<Payload...> response;

  void OnEventRaised(const Payload&... payload) override {
    if (alive()) response.Invoke(payload...);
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
