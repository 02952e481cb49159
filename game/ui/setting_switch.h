#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/events/game_event.h"
#include "engine/events/reference.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace Ui {

// The on/off switch of one saved setting: its image is opaque while the setting is on, and a
// click flips the setting and raises the settings change (it saves nothing itself).
class SettingSwitch : public Engine::Behaviour {
 public:
  void ChangeStatus();
  // Shows a value without changing the setting.
  void SetStatus(bool value);

  Engine::BoolReference boolReference;
  Engine::GameEvent* event_SettingChange = nullptr;

 protected:
  void Awake() override;
  void Start() override { SetStatus(boolReference.value()); }

 private:
  Engine::Ref<Engine::Button> _button;
  Engine::Ref<Engine::Image> _image;
};

}  // namespace Ui
