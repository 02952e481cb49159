#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/diagnostics/debug.h"
#include "engine/events/event_listener.h"
#include "engine/events/shared_asset.h"
#include "engine/math/vector2.h"

namespace Engine {

// A shared event asset, with no payload or one (GameEventT<int>, or a game record).
// Raise calls the registered listeners synchronously, last registered first. A listener
// removed during a raise is skipped if it was not called yet; one added is not called in that
// raise; raises may nest. An exception from a listener is logged and the raise goes on.
template <class... Payload>
class GameEventT : public SharedAsset {
 public:
  using Listener = EventListener<Payload...>;
  using SharedAsset::SharedAsset;

  void Raise(const Payload&... payload) {
    ++raising_;
    // Listeners added meanwhile sit past the starting count and are not reached.
    for (std::size_t i = listeners_.size(); i-- > 0;) {
      Listener* listener = listeners_[i];
      if (!listener) continue;
      try {
        listener->OnEventRaised(payload...);
      } catch (const std::exception& e) {
        Debug::LogError("Exception in a listener of " + name() + ": " + e.what());
      }
    }
    if (--raising_ == 0) std::erase(listeners_, nullptr);
  }

  // Registering twice keeps the first place.
  void RegisterListener(Listener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
      listeners_.push_back(&listener);
  }
  void UnregisterListener(Listener& listener) {
    const auto it = std::find(listeners_.begin(), listeners_.end(), &listener);
    if (it == listeners_.end()) return;
    if (raising_ > 0) {
      *it = nullptr;  // a raise is walking the list
    } else {
      listeners_.erase(it);
    }
  }
  int listenerCount() const { return static_cast<int>(std::count_if(
      listeners_.begin(), listeners_.end(), [](const Listener* l) { return l != nullptr; })); }

 private:
  std::vector<Listener*> listeners_;
  int raising_ = 0;
};

using GameEvent = GameEventT<>;
using StringGameEvent = GameEventT<std::string>;
using IntGameEvent = GameEventT<int>;
using Vector2GameEvent = GameEventT<Vector2>;

}  // namespace Engine
