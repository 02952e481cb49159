#pragma once

#include <string>

namespace Engine {

class Component;

// Calls the component's declared method `name` (no argument) after `seconds` of scaled time,
// unless the component is destroyed first; several calls may be pending. The wait is first
// counted in the next frame, so a delay of 0 calls in the next frame.
void Invoke(Component& component, const std::string& name, float seconds);

}  // namespace Engine
