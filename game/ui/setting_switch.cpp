/*
 * A click runs ChangeStatus, which flips the stored setting, shows it through SetStatus, plays the
 * click and then tells the listeners.
 */
#include "game/ui/setting_switch.h"

#include "engine/data/declaration.h"
#include "game/managers/sound_manager.h"
#include "game/ui/fader.h"

namespace Ui {
namespace {

const Engine::Declaration<SettingSwitch> settingSwitchDeclaration =
    Engine::Declaration<SettingSwitch>("SettingSwitch")
        .Field("boolReference", &SettingSwitch::boolReference)
        .Field("event_SettingChange", &SettingSwitch::event_SettingChange)
        .Method("ChangeStatus", &SettingSwitch::ChangeStatus)
        .Method("SetStatus", &SettingSwitch::SetStatus);

}  // namespace

void SettingSwitch::Awake() {
  _button = GetComponent<Engine::Button>();
  _image = GetComponent<Engine::Image>();
  if (!_button) return;
  // The captured reference is tested on each click, so an empty one makes the click do nothing.
  _button->onClick().AddListener([self = Engine::Ref<SettingSwitch>(this)] {
    if (self) self->ChangeStatus();
  });
}

void SettingSwitch::ChangeStatus() {
  const bool value = !boolReference.value();
  boolReference.SetValue(value);
  SetStatus(value);
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlayClickSound();
  // Raised after the new value is stored, so a listener that reads the setting sees it.
  if (event_SettingChange) event_SettingChange->Raise();
}

void SettingSwitch::SetStatus(bool value) {
  // SetStatus is also callable by name, possibly before Awake has filled the image, hence the
  // second lookup.
  if (!_image) _image = GetComponent<Engine::Image>();
  if (_image) Fader::SetAlpha(*_image, value ? 1.0f : 0.0f);
}

}  // namespace Ui
