/*
 * Holds a clamped value and tells listeners when it changes.
 */
#include "engine/ui/scrollbar.h"

#include "engine/data/declaration.h"
#include "engine/math/mathf.h"

namespace Engine {
namespace {

const Declaration<Scrollbar> scrollbarDeclaration = Declaration<Scrollbar>("Scrollbar")
                                                        .Property("value", &Scrollbar::value, &Scrollbar::SetValue)
                                                        .Method("SetValue", &Scrollbar::SetValue);

}  // namespace

void Scrollbar::SetValue(float value) {
  const float clamped = Mathf::Clamp01(value);
  // Setting an equal value raises nothing, which also ends loops between a bar and its listeners.
  if (clamped == value_) return;
  // Stored before the event, so a listener that reads value() sees the new one.
  value_ = clamped;
  onValueChanged_.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float value) { value_ = Mathf::Clamp01(value); }

}  // namespace Engine
