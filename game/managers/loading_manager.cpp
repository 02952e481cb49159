/*
 * Holds the main scene back behind a progress bar until the ad side reports in or a time limit
 * passes. SetUpAndLoadMainScene starts two routines: LoadScene fills the bar and decides when the
 * scene activates, while ShowLoadingText cycles the caption. OnOpenAdsReady and OnAdServiceReady
 * only set flags that LoadScene polls; the first can cut a returning player's run short, the
 * second a first session's. ShowPanel later reuses the panel and the caption without the bar.
 */
#include "game/managers/loading_manager.h"

#include <array>
#include <memory>

#include "engine/core/time.h"
#include "engine/data/asset_database.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/physics/project_settings.h"
#include "engine/platform/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/waits.h"
#include "engine/ui/rect_transform.h"
#include "game/core/constants.h"
#include "game/managers/level_manager.h"

namespace Managers {
namespace {

const Engine::Declaration<LoadingManager> declaration =
    Engine::Declaration<LoadingManager>("LoadingManager")
        .Field("dontDestroyOnLoad", &LoadingManager::dontDestroyOnLoad)
        .Field("panel", &LoadingManager::panel)
        .Field("loadingContainer", &LoadingManager::loadingContainer)
        .Field("loadingBar", &LoadingManager::loadingBar)
        .Field("loadingText", &LoadingManager::loadingText)
        .Field("var_RunFromLoading", &LoadingManager::var_RunFromLoading)
        .Field("var_IsFirstSession", &LoadingManager::var_IsFirstSession)
        .Field("game_CurrentLevelId", &LoadingManager::game_CurrentLevelId)
        .Field("event_ShowAppOpenAds", &LoadingManager::event_ShowAppOpenAds)
        .Method("SetUpAndLoadMainScene", &LoadingManager::SetUpAndLoadMainScene)
        .Method("OnOpenAdsReady", &LoadingManager::OnOpenAdsReady)
        .Method("OnAdServiceReady", &LoadingManager::OnAdServiceReady)
        .Method("ShowPanel", &LoadingManager::ShowPanel);

// The dots rise to three and fall again, so the wrap from the last entry to the first is a one-dot
// step too; at 0.2 s each, a cycle takes 1.2 s.
constexpr std::array<const char*, 6> kLoadingTexts{"LOADING",    "LOADING.",  "LOADING..",
                                                   "LOADING...", "LOADING..", "LOADING."};
constexpr float kLoadingTextStep = 0.2f;
// After an app-open ad has loaded, the bar completes over this much more time.
constexpr float kOpenAdsFinish = 0.5f;
// Absorbs the rounding of summed frame deltas.
constexpr float kTimeSlack = 1e-4f;

}  // namespace

void LoadingManager::Start() { Engine::Application::SetTargetFrameRate(60); }

void LoadingManager::SetUpAndLoadMainScene() {
  var_RunFromLoading.SetValue(true);
  StartRoutine(LoadScene("Main"));
  _showLoadingTextRoutine = StartRoutine(ShowLoadingText());
  // The first level set-up finds its template and the physics settings its colliders wake
  // loaded.
  Engine::AssetDatabase& assets = Engine::AssetDatabase::Current();
  const int level = game_CurrentLevelId.value();
  // In this range the level number is also the template number. Above it the template is drawn at
  // random, so there is no path to load ahead yet.
  if (level >= 1 && level <= Korvo::Constants::LevelStartRandomLevels) assets.Preload(LevelManager::LevelPath(level));
  assets.Preload(Engine::ProjectSettings::kPath);
}

void LoadingManager::ShowPanel(bool value) {
  Engine::Debug::Log(std::string("LoadingManager: ShowPanel ") + (value ? "True" : "False"));
  if (loadingContainer) loadingContainer->gameObject().SetActive(false);
  if (panel) panel->SetActive(value);
  if (value) {
    // The handle test keeps a second routine from writing the same text while the one from
    // SetUpAndLoadMainScene is held.
    if (!_showLoadingTextRoutine) _showLoadingTextRoutine = StartRoutine(ShowLoadingText());
  } else if (_showLoadingTextRoutine) {
    StopRoutine(_showLoadingTextRoutine);
  }
}

Engine::Routine LoadingManager::LoadScene(std::string scene) {
  const std::shared_ptr<Engine::SceneLoadOperation> operation = Engine::SceneManager::LoadSceneAsync(scene);
  if (!operation) co_return;  // the scene manager has said why
  // Read before the bar is emptied: later steps take fractions of this full width, which would
  // read as 0 after the next line.
  const float width = loadingBar ? loadingBar->rectTransform().localSize().x : 0.0f;
  SetBarWidth(0.0f);
  operation->SetAllowSceneActivation(false);
  float t = 0.0f;
  if (!var_IsFirstSession.value()) {
    for (;;) {
      t += Engine::Time::deltaTime();
      SetBarWidth(width * t / TimeLoader);
      if (_isOpenAdsReady) {
        co_await Engine::NextFrame();
        break;
      }
      co_await Engine::NextFrame();
      if (t >= TimeLoader) {
        co_await Engine::NextFrame();
        break;
      }
    }
    // True only when the ad flag ended the run early. Seen at t = 2, it makes end 2.5: the bar
    // goes from a third of its width to just over 80% and fills within half a second.
    if (t < TimeLoader) {
      const float end = t + kOpenAdsFinish;
      for (float t2 = t; t2 < end;) {
        t2 += Engine::Time::deltaTime();
        SetBarWidth(width * t2 / end);
        co_await Engine::NextFrame();
      }
    }
    SetBarWidth(width);
    operation->SetAllowSceneActivation(true);
    while (!operation->isDone()) co_await Engine::NextFrame();
    // Raised only once the scene is done loading. The flag is read again here, so an ad that
    // became ready during activation counts too.
    if (_isOpenAdsReady && event_ShowAppOpenAds) event_ShowAppOpenAds->Raise();
    co_await Engine::NextFrame();
  } else {
    for (;;) {
      t += Engine::Time::deltaTime();
      SetBarWidth(width * t / FirstSessionTimeLoader);
      if (_isAdServiceReady) break;
      co_await Engine::NextFrame();
      if (t >= FirstSessionTimeLoader) break;
    }
    SetBarWidth(width);
    // Does not wait at all when the service reported during the bar's run. With the slack, a
    // summed wait of 2.99995 s already meets the 3 s limit instead of costing another frame.
    for (float waited = 0.0f; !_isAdServiceReady; waited += Engine::Time::deltaTime()) {
      if (waited + kTimeSlack >= AdServiceReadyTimeout) {
        Engine::Debug::LogWarning("LoadingManager: the ad service is not ready 3 s after loading; \"" + scene +
                                  "\" activates without it");
        break;
      }
      co_await Engine::NextFrame();
    }
    operation->SetAllowSceneActivation(true);
    while (!operation->isDone()) co_await Engine::NextFrame();
  }
}

Engine::Routine LoadingManager::ShowLoadingText() {
  for (;;) {
    for (const char* text : kLoadingTexts) {
      if (loadingText) loadingText->SetText(text);
      co_await Engine::WaitForSeconds(kLoadingTextStep);
    }
  }
}

void LoadingManager::SetBarWidth(float width) {
  if (!loadingBar) return;
  Engine::RectTransform& bar = loadingBar->rectTransform();
  // sizeDelta is the width only when the anchors coincide, so it is shifted by the difference: at
  // local width 300 and sizeDelta -40, a target of 100 gives -240.
  bar.sizeDelta.x += width - bar.localSize().x;
}

}  // namespace Managers
