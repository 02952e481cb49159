#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/events/game_event.h"
#include "engine/events/reference.h"
#include "engine/tasks/routine.h"
#include "engine/tasks/routine_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/singleton_component.h"

namespace Managers {

// Runs the loading scene: loads "Main" behind a progress bar and a cycling "LOADING" text and
// decides when it may activate; its panel then serves as the loading overlay in "Main".
class LoadingManager : public Korvo::SingletonComponent<LoadingManager> {
 public:
  // The bar's run in the player's first session and for a returning player, in seconds.
  static constexpr float FirstSessionTimeLoader = 7.0f;
  static constexpr float TimeLoader = 6.0f;
  // How long a first session waits, once the bar is full, for the ad service before "Main"
  // activates anyway.
  static constexpr float AdServiceReadyTimeout = 3.0f;

  Engine::Ref<Engine::GameObject> panel;
  Engine::Ref<Engine::Image> loadingContainer;
  Engine::Ref<Engine::Image> loadingBar;
  Engine::Ref<Engine::Text> loadingText;
  Engine::BoolReference var_RunFromLoading;
  Engine::BoolReference var_IsFirstSession;
  Engine::IntReference game_CurrentLevelId;
  Engine::GameEvent* event_ShowAppOpenAds = nullptr;

  // Marks the run as started here and loads "Main" with activation held, and the saved level's
  // template ahead (when its template does not depend on chance); reads var_IsFirstSession and
  // game_CurrentLevelId at once, so it runs after the saved record is published.
  void SetUpAndLoadMainScene();
  void OnOpenAdsReady() { _isOpenAdsReady = true; }
  void OnAdServiceReady() { _isAdServiceReady = true; }
  // Shows or hides the overlay, never again with its bar; hiding stops the text for good.
  void ShowPanel(bool value);

 protected:
  void Start() override;

 private:
  Engine::Routine LoadScene(std::string scene);
  Engine::Routine ShowLoadingText();
  void SetBarWidth(float width);

  bool _isOpenAdsReady = false;
  bool _isAdServiceReady = false;
  Engine::RoutineHandle _showLoadingTextRoutine;
};

}  // namespace Managers
