#pragma once

namespace Engine {

// Hears a shared event's raises.
template <class... Payload>
class EventListener {
 public:
  virtual ~EventListener() = default;
  virtual void OnEventRaised(const Payload&... payload) = 0;
};

}  // namespace Engine
