#include "engine/ui/button.h"

namespace Engine {

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick_.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace Engine
