#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/events/collection.h"
#include "engine/events/game_event.h"
#include "engine/events/reference.h"
#include "engine/tasks/task.h"
#include "game/core/level_events.h"
#include "game/core/scene_instance.h"
#include "game/services/ad_result.h"
#include "game/ui/level_transfer.h"

namespace Managers {

class LevelManager;

// Drives a level attempt in the play scene: the first set-up, the start, the win or loss
// after each kill, retry, revive and the way to the next level through the rate-us prompt, an
// interstitial or straight through the level transition. Screens, ads and analytics are
// reached only through shared events.
class GameManager : public Engine::Behaviour, public Korvo::SceneInstance<GameManager> {
 public:
  static constexpr const char* RetryPlacement = "retry";
  static constexpr const char* NextLevelPlacement = "next_level";
  static constexpr const char* RevivePlacement = "revive";
  static constexpr float WinScreenDelay = 2.0f;
  static constexpr float LoseScreenDelay = 0.2f;
  static constexpr float NextLevelIdleTime = 0.6f;

  // The first set-up of a run entered from the loading scene: overlay on, level set up,
  // overlay off, banner.
  Engine::Task<> SetUp();
  // Sets a level up (the preload taken over, or from its number) and points the aim, the
  // background and the cameras at its hero.
  Engine::Task<> SetUpLevel(bool loadFromTemporary);
  // Starts the attempt, or opens the tutorial until it has been closed once.
  void Play();
  // After each enemy kill: arms the kill camera, wins, loses or does nothing.
  void CheckWinOrLose();
  // Each ends the attempt once; later calls do nothing until the flags are reset.
  void Win();
  void Lose();
  // Behind an interstitial from the ads' first level on.
  void Retry();
  void DoRetry();
  void Revive();
  void NextLevelOrShowPopUp();
  void NextLevel();
  void ResetFlags();
  void OnEventInterstitialAdsResponse(const Korvo::Ads::AdResult& adResult);
  void OnEventInterstitialAdsUnavailableResponse(const std::string& placement);
  void OnEventRewardedAdsSuccessResponse(const Korvo::Ads::AdResult& adResult);

  Engine::Ref<Ui::LevelTransfer> levelTransfer;
  Engine::IntReference game_CurrentLevelId;
  Engine::IntReference var_LoseCount;
  Engine::BoolReference game_Rated;
  Engine::BoolReference game_CloseTutorial;
  Engine::BoolReference var_RunFromLoading;
  Engine::IntReference remoteConfig_MinLevelShowAds;
  const Engine::IntCollection* remoteConfig_ShowRateLevels = nullptr;
  Engine::GameEvent* event_SaveData = nullptr;
  Engine::GameEvent* event_LoadingPanelShow = nullptr;
  Engine::GameEvent* event_LoadingPanelHide = nullptr;
  Engine::GameEvent* event_BannerAdsShow = nullptr;
  Engine::GameEvent* event_AppOpenAdsShow = nullptr;
  Engine::StringGameEvent* event_PanelShow = nullptr;
  Engine::StringGameEvent* event_PanelHide = nullptr;
  Engine::StringGameEvent* event_PanelActive = nullptr;
  Engine::StringGameEvent* event_InterstitialAdsShow = nullptr;
  Korvo::StartLevelGameEvent* event_StartLevel = nullptr;
  Korvo::FinishLevelGameEvent* event_FinishLevel = nullptr;

  // The player has started the current attempt.
  bool startLevel = false;
  // The current attempt has ended, won or lost.
  bool finishLevel = false;

 protected:
  void Awake() override { RegisterNewest(this); }
  void Start() override;
  // The return from the background asks for an app-open ad.
  void OnApplicationPause(bool paused) override;

 private:
  // Marks the attempt finished and reports it; false when it was finished already.
  bool FinishAttempt(bool isWin);
  // Ends a held aim and turns aiming off; a hold's slow motion ends with it.
  static void StopAiming();
  // The kill count and the armed kill camera start again.
  static void ResetKills();
  // Makes the preload the current level, or sets the level up from its number without one.
  void TakeOverPreload(LevelManager& levels);
  // After a revive in a level whose enemies are all dead already, the level is won.
  void WinIfEveryEnemyIsDead();
  void ShowWinScreen();
  void ShowLoseScreen();
  // Runs one of this manager's steps after `delay` seconds of game time, unless it is gone.
  void After(float delay, void (GameManager::*step)());
  // The transition's action: the next level set up under the cover, the screens back.
  void LoadNextLevel();
  void ShowPanel(const char* panelName);
  void HidePanel(const char* panelName);

  bool _allowShowRateUs = true;
};

}  // namespace Managers
