#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/data/persistent_call.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace Engine {

// A pressable control: clicks (press and release over it) raise onClick while it is
// interactable, enabled and active: its data-bound calls first, then the listeners added by
// code. The pointer reaches it through a raycast-target graphic on its object or below it,
// usually its targetGraphic.
class Button final : public Behaviour, public IPointerClickHandler {
 public:
  Button();

  bool interactable = true;
  Ref<Graphic> targetGraphic;
  // The data-bound calls of onClick, written in files as "onClick".
  std::vector<PersistentCall> onClickCalls;

  UiEvent<>& onClick() { return onClick_; }
  // Clicks it as a pointer would.
  void Click();

  void OnPointerClick(const PointerEventData& data) override;

 private:
  UiEvent<> onClick_;
};

}  // namespace Engine
