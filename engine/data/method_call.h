#pragma once

#include <any>
#include <string>

namespace Engine {

class Component;
class GameObject;

// Calls the declared method `name` of the component with `argument` (empty for none): a bool,
// int, float, std::string or an event payload, matching the method's parameter (a whole number
// also serves a float parameter); a method without a parameter ignores the argument. An unknown
// method, an argument that does not fit or a destroyed component gives false and an error line;
// an exception escaping the method is logged. Serves data-bound calls, animation events and Invoke.
bool CallMethod(Component& target, const std::string& name, const std::any& argument = {});

// Calls the method on every live component of the object that declares it, in component order;
// returns how many were called. Serves animation events.
int CallMethodOnComponents(GameObject& object, const std::string& name, const std::any& argument = {});

}  // namespace Engine
