#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {

// What a data-bound call passes to its method.
enum class CallArgumentMode { None, Bool, Int, Float, String, Payload };

// One call written in a file: a target component, one of its declared methods, and the
// argument: none, a fixed value, or the payload of whatever fires the call (an event's value).
// Listener responses and button clicks keep lists of these.
struct PersistentCall {
  Ref<Component> target;
  std::string method;
  CallArgumentMode mode = CallArgumentMode::None;
  bool boolArgument = false;
  int intArgument = 0;
  float floatArgument = 0.0f;
  std::string stringArgument;

  // Calls the method; a destroyed or unset target is skipped silently, as its object is gone.
  void Invoke(const std::any& payload = {}) const;
};

// Calls each in order.
void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const std::any& payload = {});

}  // namespace Engine
