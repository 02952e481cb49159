/*
 * Plays the tutorial's timed reveal and starts the level when it is closed. Show blanks the
 * pictures and launches two independent delays, one for the pictures and one for the close button.
 * Close goes through Hide, which records the tutorial as seen, before it starts play.
 */
#include "game/panels/tutorial_panel.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/tasks/delay_wait.h"
#include "game/managers/game_manager.h"
#include "game/managers/sound_manager.h"
#include "game/ui/fader.h"

namespace Panels {
namespace {

const Engine::Declaration<TutorialPanel> tutorialPanelDeclaration =
    Engine::Declaration<TutorialPanel>("TutorialPanel")
        .Base<Panel>()
        .Field("uiImages", &TutorialPanel::uiImages)
        .Field("closeButton", &TutorialPanel::closeButton)
        .Field("game_CloseTutorial", &TutorialPanel::game_CloseTutorial)
        .Field("event_SaveData", &TutorialPanel::event_SaveData)
        .Method("Close", &TutorialPanel::Close);

Engine::Image* ImageOf(const Engine::Button& button) { return button.GetComponent<Engine::Image>(); }

}  // namespace

// Without a close button there is nothing to prepare. Otherwise the button is switched off and
// shrunk to zero, the state RevealCloseButton grows it from.
void TutorialPanel::Awake() {
  if (!closeButton) return;
  closeButton->onClick().AddListener([self = Engine::Ref<TutorialPanel>(this)] {
    if (self) self->Close();
  });
  closeButton->gameObject().SetActive(false);
  Ui::Fader::SetScale(closeButton->transform(), 0.0f);
}

void TutorialPanel::Close() {
  // Hiding first means the seen flag is set and its save event raised before the level starts.
  Hide();
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(Korvo::Sfx::Click, 1.0f);
  if (Managers::GameManager* game = Managers::GameManager::Instance()) game->Play();
}

void TutorialPanel::Show() {
  for (const Engine::Ref<Engine::Image>& image : uiImages) {
    if (!image) continue;
    // Blanked before the delay starts; otherwise the pictures would be visible at once and then
    // pop in again.
    Ui::Fader::SetAlpha(*image, 0.0f);
    Ui::Fader::SetScale(image->transform(), 0.0f);
  }
  // Both delays count from here: pictures appear from 0.2 s to 0.4 s, the button from 1.5 s to 1.8
  // s.
  RevealImages().Forget();
  RevealCloseButton().Forget();
  Panel::Show();
}

Engine::Task<> TutorialPanel::RevealImages() {
  co_await Engine::Delay(ImagesDelay);
  for (const Engine::Ref<Engine::Image>& image : uiImages) {
    if (!image) continue;
    Ui::Fader::Fade(*image, 1.0f, ImagesTime);
    Ui::Fader::Scale(image->transform(), 1.0f, ImagesTime);
  }
}

Engine::Task<> TutorialPanel::RevealCloseButton() {
  co_await Engine::Delay(CloseButtonDelay);
  // Tested after the wait, because the button may have gone in the meantime.
  if (!closeButton) co_return;
  closeButton->gameObject().SetActive(true);
  Ui::Fader::Scale(closeButton->transform(), 1.0f, CloseButtonTime);
  if (Engine::Image* image = ImageOf(*closeButton)) Ui::Fader::Fade(*image, 1.0f, CloseButtonTime);
}

void TutorialPanel::Hide() {
  // Set before the event so that a handler saving the data finds the flag true. Any call to Hide
  // marks the tutorial as closed, not just the button's.
  game_CloseTutorial.SetValue(true);
  if (event_SaveData) event_SaveData->Raise();
  Panel::Hide();
}

}  // namespace Panels
