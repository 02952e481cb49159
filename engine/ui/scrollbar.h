#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/ui_event.h"

namespace Engine {

// A scroll bar's position, value 0..1 (left to right); onValueChanged is raised with the new
// value whenever it changes.
class Scrollbar final : public Behaviour {
 public:
  float value() const { return value_; }
  // Clamped to 0..1; raises onValueChanged when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  UiEvent<float>& onValueChanged() { return onValueChanged_; }

 private:
  float value_ = 0.0f;
  UiEvent<float> onValueChanged_;
};

}  // namespace Engine
