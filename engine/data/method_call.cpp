/*
 * Calls declared methods by name, on one component or on those components of an object that have
 * the method. The registry gives the component's type, and the type gives both the method and the
 * pointer to call it on. Both entry points end in Call, which runs the method inside
 * Lifecycle::Guard.
 */
#include "engine/data/method_call.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/ref.h"
#include "engine/data/field_reader.h"
#include "engine/data/type_registry.h"
#include "engine/diagnostics/debug.h"

namespace Engine {
namespace {

const MethodInfo* FindMethod(const Component& target, const std::string& name, void*& object) {
  const TypeInfo* type = TypeRegistry::Instance().FindFor(target);
  if (!type) return nullptr;
  // The method is called on this pointer, not on the Component address, and FindMethod needs it
  // too, so it is worked out first.
  object = type->fromComponent(const_cast<Component&>(target));
  return type->FindMethod(name, object);
}

bool Call(Component& target, const MethodInfo& method, void* object, const std::string& name,
          const std::any& argument) {
  // Starts true so that a method that throws before the assignment is not also reported as an
  // argument mismatch; such a call still counts as made.
  bool fitted = true;
  Lifecycle::Guard(target, name.c_str(), [&] { fitted = method.call(object, argument); });
  if (!fitted)
    Debug::LogError(Lifecycle::TypeName(target) + "." + name + " takes a " + FieldReader::NameOf(method.parameter) +
                    ", not " + (argument.has_value() ? FieldReader::NameOf(argument.type()) : "nothing"));
  return fitted;
}

}  // namespace

bool CallMethod(Component& target, const std::string& name, const std::any& argument) {
  if (!target.alive()) {
    Debug::LogError("Cannot call " + name + ": the component has been destroyed");
    return false;
  }
  void* object = nullptr;
  const MethodInfo* method = FindMethod(target, name, object);
  if (!method) {
    Debug::LogError(Lifecycle::TypeName(target) + " has no method '" + name + "'");
    return false;
  }
  return Call(target, *method, object, name, argument);
}

int CallMethodOnComponents(GameObject& object, const std::string& name, const std::any& argument) {
  // A call may add or remove components, or destroy the object; the list is taken first, as
  // handles that read null once their component is gone.
  std::vector<Ref<Component>> components;
  for (const auto& c : object.components()) components.emplace_back(c.get());
  int called = 0;
  for (const Ref<Component>& ref : components) {
    Component* component = ref.get();
    void* self = nullptr;
    if (!component) continue;
    // Lacking the method is normal here and gives no error line, unlike in CallMethod.
    if (const MethodInfo* method = FindMethod(*component, name, self))
      called += Call(*component, *method, self, name, argument) ? 1 : 0;
  }
  return called;
}

}  // namespace Engine
