/*
 * Answers a component's questions through its owning object and takes the component out of the
 * runtime's lists when it is destroyed or a hook proves empty.
 */
#include "engine/core/component.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace Engine {

Component::~Component() {
  // Components can outlive the current runtime, which then has no lists to leave.
  if (Runtime::HasCurrent()) Runtime::Current().Unregister(*this);
}

const std::string& Component::name() const { return gameObject_->name(); }

bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

void Component::DropHook(Hook hook) {
  emptyHooks_ |= hook;
  Runtime::Current().LeavePhases(*this, hook);
}

bool Component::isActiveAndEnabled() const { return gameObject_->activeInHierarchy() && enabledSelf(); }

}  // namespace Engine
