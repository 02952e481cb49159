/*
 * Collects a star rating and either records it or takes the player through the store's review
 * flow. Awake numbers the stars and wires the buttons, SetStars keeps the chosen rating, and
 * SendRating branches on it. Every completed path ends in Continue, which hides the panel and
 * moves the game on. Hiding also clears _reviewing through OnDisable, so a later show can send
 * again.
 */
#include "game/panels/rate_us_panel.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/services/service_system.h"
#include "engine/services/store_review.h"
#include "engine/tasks/frame_wait.h"
#include "engine/tasks/operation_wait.h"
#include "game/core/constants.h"
#include "game/core/raise_event.h"
#include "game/managers/game_manager.h"
#include "game/managers/sound_manager.h"

namespace Panels {
namespace {

const Engine::Declaration<RateUsPanel> rateUsPanelDeclaration =
    Engine::Declaration<RateUsPanel>("RateUsPanel")
        .Base<Panel>()
        .Field("starButtons", &RateUsPanel::starButtons)
        .Field("rateButton", &RateUsPanel::rateButton)
        .Field("closeButton", &RateUsPanel::closeButton)
        .Field("game_Rated", &RateUsPanel::game_Rated)
        .Field("event_SaveData", &RateUsPanel::event_SaveData)
        .Field("event_AppOpenAdsBlock", &RateUsPanel::event_AppOpenAdsBlock)
        .Method("SendRating", &RateUsPanel::SendRating);

}  // namespace

void RateUsPanel::Awake() {
  const Engine::Ref<RateUsPanel> self(this);
  for (std::size_t i = 0; i < starButtons.size(); ++i) {
    Ui::StarButton* star = starButtons[i].get();
    if (!star) continue;
    // Ratings count from 1, so index 3 stands for four stars. An empty slot is skipped but keeps
    // its number.
    const int rating = static_cast<int>(i) + 1;
    star->star = rating;
    star->SetEnable(false);
    if (Engine::Button* button = star->GetComponent<Engine::Button>())
      button->onClick().AddListener([self, rating] {
        if (self) self->SetStars(rating);
      });
  }
  // Runs after the numbering because SetStars compares against each star's own number. Zero lights
  // none and leaves the rate and close buttons as they are.
  SetStars(0);
  if (rateButton)
    rateButton->onClick().AddListener([self] {
      if (!self) return;
      if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlayClickSound();
      self->SendRating();
    });
  if (closeButton)
    closeButton->onClick().AddListener([self] {
      if (self) self->Continue();
    });
}

// Exactly one of the two buttons is on at a time: close before a rating is chosen, rate after it.
void RateUsPanel::SetButtons(bool rated) {
  if (rateButton) rateButton->gameObject().SetActive(rated);
  if (closeButton) closeButton->gameObject().SetActive(!rated);
}

void RateUsPanel::Show() {
  SetButtons(false);
  // SendRating switches this off when a review starts, so each show has to switch it on again.
  if (rateButton) rateButton->interactable = true;
  Panel::Show();
}

void RateUsPanel::SetStars(int stars) {
  _stars = stars;
  for (const Engine::Ref<Ui::StarButton>& star : starButtons)
    if (star) star->SetEnable(stars >= star->star);
  if (stars != 0) SetButtons(true);
}

void RateUsPanel::Continue() {
  Hide();
  if (Managers::GameManager* game = Managers::GameManager::Instance()) game->NextLevelOrShowPopUp();
}

void RateUsPanel::SendRating() {
  if (_reviewing) return;
  Engine::Debug::Log("Send " + std::to_string(_stars) + " stars");
  // Three stars are recorded here and the game goes on at once; four or five go to the store
  // first.
  if (_stars < ReviewFromStars) {
    // The flag is set before the save event so that a save made by its listeners can include it.
    game_Rated.SetValue(true);
    Korvo::RaiseEvent(event_SaveData);
    Continue();
    return;
  }
  // The review request may take seconds: a second tap must not start another flow.
  _reviewing = true;
  if (rateButton) rateButton->interactable = false;
  StartRoutine(Review());
}

Engine::Routine RateUsPanel::Review() {
  // Raised before the store flow starts, so that the block on app-open ads is already requested
  // when the store's window covers the game.
  Korvo::RaiseEvent(event_AppOpenAdsBlock, Korvo::Constants::AppOpenBlockTime);
  Engine::StoreReview& store = Engine::ServiceSystem::Current().storeReview();
  // The shared pointer is held in the coroutine, which keeps the request alive across the wait and
  // lets its result be read afterwards.
  const std::shared_ptr<Engine::ReviewFlowRequest> request = store.RequestReviewFlow();
  co_await *request;
  // A failed request is logged and the game goes on, with game_Rated left unchanged. A failed
  // launch below ends the same way.
  if (!request->succeeded()) {
    Engine::Debug::LogError(request->error());
    Continue();
    co_return;
  }
  _reviewInfo = request->reviewInfo;
  const std::shared_ptr<Engine::ServiceRequest> launch = store.LaunchReviewFlow(_reviewInfo);
  co_await *launch;
  _reviewInfo = 0;
  if (!launch->succeeded()) {
    Engine::Debug::LogError(launch->error());
    Continue();
    co_return;
  }
  Engine::Debug::Log("Rated");
  // Flag and save come before Continue, because hiding the panel ends this routine and later steps
  // might not run.
  game_Rated.SetValue(true);
  Korvo::RaiseEvent(event_SaveData);
  Continue();
  co_await Engine::NextFrame();
}

}  // namespace Panels
