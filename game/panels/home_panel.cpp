/*
 * Runs the home screen from showing to the start of play. Awake and Show both prepare the fading
 * images and the cross-promotion object, and Show also undoes what the last hide did to alpha,
 * scale and buttons. Play starts the hide and then calls the GameManager at once, without waiting
 * for the fade. The _isHiding flag links these steps: Hide sets it, Play checks it and Show clears
 * it.
 */
#include "game/panels/home_panel.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/platform/application.h"
#include "engine/tasks/delay_wait.h"
#include "game/managers/game_manager.h"
#include "game/ui/fader.h"

namespace Panels {
namespace {

const Engine::Declaration<HomePanel> homePanelDeclaration =
    Engine::Declaration<HomePanel>("HomePanel")
        .Base<Panel>()
        .Field("playButtons", &HomePanel::playButtons)
        .Field("shopButton", &HomePanel::shopButton)
        .Field("settingButton", &HomePanel::settingButton)
        .Field("tapToStartObject", &HomePanel::tapToStartObject)
        .Field("uiImages", &HomePanel::uiImages)
        .Field("crossPromotion", &HomePanel::crossPromotion)
        .Field("game_CurrentLevelId", &HomePanel::game_CurrentLevelId)
        .Field("remoteConfig_MinLevelShowCrossPromotionVideo",
               &HomePanel::remoteConfig_MinLevelShowCrossPromotionVideo)
        .Field("linkConfig", &HomePanel::linkConfig)
        .Method("Play", &HomePanel::Play)
        .Method("VisitCrossPromotionLink", &HomePanel::VisitCrossPromotionLink);

Engine::Image* ImageOf(const Engine::GameObject* object) {
  return object ? object->GetComponent<Engine::Image>() : nullptr;
}

}  // namespace

void HomePanel::Awake() {
  CollectImages();
  UpdateCrossPromotion();
  for (const Engine::Ref<Engine::Button>& button : playButtons) {
    if (!button) continue;
    // The listener holds a Ref and tests it, so a tap after the panel is gone does nothing.
    button->onClick().AddListener([self = Engine::Ref<HomePanel>(this)] {
      if (self) self->Play();
    });
  }
}

void HomePanel::CollectImages() {
  // Awake and Show both call this, and without the guard the same images would be appended to
  // uiImages twice.
  if (_imagesCollected) return;
  _imagesCollected = true;
  const Engine::GameObject* sources[] = {shopButton ? &shopButton->gameObject() : nullptr, tapToStartObject.get(),
                                         settingButton ? &settingButton->gameObject() : nullptr};
  for (const Engine::GameObject* source : sources)
    if (Engine::Image* image = ImageOf(source)) uiImages.emplace_back(image);
}

void HomePanel::UpdateCrossPromotion() {
  // The bound is inclusive: with a minimum level of 5, level 4 hides the link and level 5 shows
  // it.
  if (crossPromotion)
    crossPromotion->SetActive(game_CurrentLevelId.value() >= remoteConfig_MinLevelShowCrossPromotionVideo.value());
}

std::vector<Engine::Transform*> HomePanel::growingTransforms() const {
  std::vector<Engine::Transform*> transforms;
  if (shopButton) transforms.push_back(&shopButton->transform());
  if (tapToStartObject) transforms.push_back(&tapToStartObject->transform());
  if (settingButton) transforms.push_back(&settingButton->transform());
  return transforms;
}

void HomePanel::Play() {
  // The check comes before Hide, which sets the flag. A second tap therefore returns here and
  // cannot reach GameManager::Play again.
  if (_isHiding) return;
  Hide();
  if (Managers::GameManager* game = Managers::GameManager::Instance()) game->Play();
}

void HomePanel::Show() {
  CollectImages();
  _isHiding = false;
  UpdateCrossPromotion();
  // Alpha and scale are restored before Panel::Show, because the last hide left the images at
  // alpha 0 and the widgets at twice their size.
  for (const Engine::Ref<Engine::Image>& image : uiImages)
    if (image) Ui::Fader::SetAlpha(*image, 1.0f);
  for (Engine::Transform* transform : growingTransforms()) Ui::Fader::SetScale(*transform, 1.0f);
  SetButtonsInteractable(true);
  Panel::Show();
}

// Returns while the fade is still running; the object itself goes off at the end of DoEffectHide.
// The cross-promotion object is switched off at once.
void HomePanel::Hide() {
  _isHiding = true;
  if (crossPromotion) crossPromotion->SetActive(false);
  DoEffectHide().Forget();
}

Engine::Task<> HomePanel::DoEffectHide() {
  for (const Engine::Ref<Engine::Image>& image : uiImages)
    if (image) Ui::Fader::Fade(*image, 0.0f, HideTime);
  for (Engine::Transform* transform : growingTransforms()) Ui::Fader::Scale(*transform, HiddenScale, HideTime);
  SetButtonsInteractable(false);
  // The wait matches the length of the fades, so the object is not switched off before they have
  // had their 0.2 s.
  co_await Engine::Delay(HideTime);
  Panel::Hide();
}

// Leaves the play buttons alone; _isHiding blocks those instead.
void HomePanel::SetButtonsInteractable(bool value) {
  if (shopButton) shopButton->interactable = value;
  if (settingButton) settingButton->interactable = value;
}

void HomePanel::VisitCrossPromotionLink() {
  if (linkConfig) Engine::Application::OpenURL(linkConfig->CrossPromotionUrl(game_CurrentLevelId.value()));
}

}  // namespace Panels
