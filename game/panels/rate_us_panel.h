#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/events/game_event.h"
#include "engine/events/reference.h"
#include "engine/tasks/routine.h"
#include "engine/ui/button.h"
#include "game/panels/panel.h"
#include "game/ui/star_button.h"

namespace Panels {

// The rate-us prompt: one to five stars; below four the rating is only recorded, from four the
// store's review flow opens over the game. Either way the game flow then goes on, once.
class RateUsPanel : public Panel {
 public:
  static constexpr int ReviewFromStars = 4;

  void Show() override;
  // Lights the stars up to `stars`; a rating swaps the close button for the rate button.
  void SetStars(int stars);
  // Records the rating, or starts the review flow for a high one. Nothing while one runs.
  void SendRating();
  Engine::Routine Review();
  bool reviewing() const { return _reviewing; }
  int stars() const { return _stars; }

  std::vector<Engine::Ref<Ui::StarButton>> starButtons;
  Engine::Ref<Engine::Button> rateButton;
  Engine::Ref<Engine::Button> closeButton;
  Engine::BoolReference game_Rated;
  Engine::GameEvent* event_SaveData = nullptr;
  Engine::IntGameEvent* event_AppOpenAdsBlock = nullptr;

 protected:
  void Awake() override;
  // Closing ends the review routine too, so the rate button works again at the next show.
  void OnDisable() override { _reviewing = false; }

 private:
  // Closes the prompt and lets the game flow go on.
  void Continue();
  void SetButtons(bool rated);

  int _reviewInfo = 0;
  int _stars = 0;
  bool _reviewing = false;
};

}  // namespace Panels
