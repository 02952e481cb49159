/*
 * Declares the button's data fields and its Click method, and sends pointer clicks and direct
 * calls alike through Click, which holds the one check on whether onClick may fire.
 */
#include "engine/ui/button.h"

#include "engine/data/declaration.h"

namespace Engine {
namespace {

// "onClick" holds the data-bound calls: a list of PersistentCall.
const Declaration<Button> buttonDeclaration = Declaration<Button>("Button")
                                                  .Field("interactable", &Button::interactable)
                                                  .Field("targetGraphic", &Button::targetGraphic)
                                                  .Field("onClick", &Button::onClickCalls)
                                                  .Method("Click", &Button::Click);

}  // namespace

Button::Button() {
  // The list is read at each invocation, not copied here, so calls filled in after construction
  // still run.
  onClick_.AddDataBoundCall([this] { InvokePersistentCalls(onClickCalls); });
}

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick_.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace Engine
