#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/events/game_event.h"

namespace Engine {

// A scene component that lets data-bound calls (a button's click) raise a shared string event
// with a name of their choosing; an unset event is passed over.
class StringGameEventRaiser : public Component {
 public:
  StringGameEvent* event = nullptr;  // an asset, held by pointer

  void Raise(const std::string& payload) const;
};

}  // namespace Engine
