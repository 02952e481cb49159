#pragma once

#include "engine/core/component.h"

namespace Engine {

// A component with an on/off switch: a disabled behaviour gets no updates and no events.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  // Sends OnEnable or OnDisable when the switch changes on an active object.
  void SetEnabled(bool value);

 protected:
  bool enabledSelf() const override { return enabled_; }

 private:
  bool enabled_ = true;
};

}  // namespace Engine
