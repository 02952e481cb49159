/*
 * Stores the switch before notifying, because Lifecycle::SendOnEnable checks it and ignores a
 * behaviour that is not active and enabled.
 */
#include "engine/core/behaviour.h"

#include "engine/core/lifecycle.h"

namespace Engine {

void Behaviour::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  if (value) {
    Lifecycle::SendOnEnable(*this);
  } else {
    Lifecycle::SendOnDisable(*this);
  }
}

}  // namespace Engine
