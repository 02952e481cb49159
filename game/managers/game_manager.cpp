/*
 * Runs a level attempt from set-up to result and on to the next level. LevelManager supplies the
 * hero, the enemies and the play time, CharacterManager the kill count, and this code turns them
 * into a win or a loss. The finishLevel flag gates the end: Win and Lose get past FinishAttempt
 * once, until DoRetry or ResetFlags clears it. Retry and the next level either go on directly or
 * raise an interstitial request, and then the ad handlers resume the flow by placement name. Work
 * that outlives a frame holds Refs, since scene objects may be gone when it resumes.
 */
#include "game/managers/game_manager.h"

#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/tasks/condition_wait.h"
#include "game/characters/aim_controller.h"
#include "game/characters/hero.h"
#include "game/core/panel_name.h"
#include "game/core/raise_event.h"
#include "game/core/sfx.h"
#include "game/core/util.h"
#include "game/managers/bg_manager.h"
#include "game/managers/camera_manager.h"
#include "game/managers/character_manager.h"
#include "game/managers/level_manager.h"
#include "game/managers/sound_manager.h"
#include "game/managers/time_manager.h"
#include "game/managers/vfx_manager.h"

namespace Managers {
namespace {

// The attempt's own state (startLevel, finishLevel and _allowShowRateUs) is left out of the
// declared fields and starts from the header's initial values.
const Engine::Declaration<GameManager> gameManagerDeclaration =
    Engine::Declaration<GameManager>("GameManager")
        .Field("levelTransfer", &GameManager::levelTransfer)
        .Field("game_CurrentLevelId", &GameManager::game_CurrentLevelId)
        .Field("var_LoseCount", &GameManager::var_LoseCount)
        .Field("game_Rated", &GameManager::game_Rated)
        .Field("game_CloseTutorial", &GameManager::game_CloseTutorial)
        .Field("var_RunFromLoading", &GameManager::var_RunFromLoading)
        .Field("remoteConfig_MinLevelShowAds", &GameManager::remoteConfig_MinLevelShowAds)
        .Field("remoteConfig_ShowRateLevels", &GameManager::remoteConfig_ShowRateLevels)
        .Field("event_SaveData", &GameManager::event_SaveData)
        .Field("event_LoadingPanelShow", &GameManager::event_LoadingPanelShow)
        .Field("event_LoadingPanelHide", &GameManager::event_LoadingPanelHide)
        .Field("event_BannerAdsShow", &GameManager::event_BannerAdsShow)
        .Field("event_AppOpenAdsShow", &GameManager::event_AppOpenAdsShow)
        .Field("event_PanelShow", &GameManager::event_PanelShow)
        .Field("event_PanelHide", &GameManager::event_PanelHide)
        .Field("event_PanelActive", &GameManager::event_PanelActive)
        .Field("event_InterstitialAdsShow", &GameManager::event_InterstitialAdsShow)
        .Field("event_StartLevel", &GameManager::event_StartLevel)
        .Field("event_FinishLevel", &GameManager::event_FinishLevel)
        .Method("Play", &GameManager::Play)
        .Method("CheckWinOrLose", &GameManager::CheckWinOrLose)
        .Method("Win", &GameManager::Win)
        .Method("Lose", &GameManager::Lose)
        .Method("Retry", &GameManager::Retry)
        .Method("DoRetry", &GameManager::DoRetry)
        .Method("Revive", &GameManager::Revive)
        .Method("NextLevelOrShowPopUp", &GameManager::NextLevelOrShowPopUp)
        .Method("NextLevel", &GameManager::NextLevel)
        .Method("ResetFlags", &GameManager::ResetFlags)
        .Method("OnEventInterstitialAdsResponse", &GameManager::OnEventInterstitialAdsResponse)
        .Method("OnEventInterstitialAdsUnavailableResponse", &GameManager::OnEventInterstitialAdsUnavailableResponse)
        .Method("OnEventRewardedAdsSuccessResponse", &GameManager::OnEventRewardedAdsSuccessResponse);

// Null when the level has no hero; callers then leave the camera target as it is.
Engine::Transform* HeroTransform(const LevelManager& levels) {
  return levels.currentHero ? &levels.currentHero->transform() : nullptr;
}

void ClearEffects() {
  if (VfxManager* effects = VfxManager::Instance()) effects->Clear();
}

}  // namespace

// The flag is cleared before the set-up starts, so one entry from the loading scene gives one
// set-up.
void GameManager::Start() {
  if (!var_RunFromLoading.value()) return;
  var_RunFromLoading.SetValue(false);
  SetUp().Forget();
}

void GameManager::OnApplicationPause(bool paused) {
  if (!paused) Korvo::RaiseEvent(event_AppOpenAdsShow);
}

// The overlay comes off even when no level could be loaded, because SetUpLevel returns without a
// LevelManager and LoadLevel raises levelLoaded on failure too.
Engine::Task<> GameManager::SetUp() {
  Korvo::RaiseEvent(event_LoadingPanelShow);
  co_await SetUpLevel(false);
  Korvo::RaiseEvent(event_LoadingPanelHide);
  Korvo::RaiseEvent(event_BannerAdsShow);
}

// The kill count is cleared before the new enemies are in place, so that kills of the last attempt
// are not held against the new list.
Engine::Task<> GameManager::SetUpLevel(bool loadFromTemporary) {
  ResetKills();
  const Engine::Ref<LevelManager> levels = LevelManager::Instance();
  if (!levels) co_return;
  if (loadFromTemporary) {
    TakeOverPreload(*levels);
  } else {
    levels->SetUp(game_CurrentLevelId.value());
  }
  // A preload taken over has levelLoaded set already and passes at once, while a level set up from
  // its number takes some frames. The manager may be destroyed during the wait, so its Ref is
  // tested in the condition and again after it.
  co_await Engine::WaitUntil([&levels] { return !levels || levels->levelLoaded; });
  if (!levels) co_return;
  // The hero exists only once the level is loaded, so the aim and the camera are pointed at it
  // after the wait.
  if (Characters::AimController* aim = Characters::AimController::Instance()) aim->SetHero(levels->currentHero.get());
  if (BgManager* backgrounds = BgManager::Instance()) backgrounds->SetBackground();
  CameraManager* cameras = CameraManager::Instance();
  if (Engine::Transform* hero = HeroTransform(*levels); cameras && hero) co_await cameras->SetTarget(hero);
}

// ConvertTemporaryLevelToCurrentLevel reports nothing when there is no finished preload, so an
// unchanged currentLevel is taken as the sign that the level must be set up from its number.
void GameManager::TakeOverPreload(LevelManager& levels) {
  const Level* wonLevel = levels.currentLevel.get();
  levels.ConvertTemporaryLevelToCurrentLevel();
  if (levels.currentLevel.get() != wonLevel) return;
  Engine::Debug::LogWarning("GameManager: no preloaded level to take over; level " +
                            std::to_string(game_CurrentLevelId.value()) + " is set up from its number");
  levels.SetUp(game_CurrentLevelId.value());
}

// With the tutorial still open the attempt does not start: startLevel stays false and no start
// event goes out, so Play has to be called again afterwards.
void GameManager::Play() {
  if (!game_CloseTutorial.value()) {
    ShowPanel(Korvo::PanelName::Tutorial);
    return;
  }
  if (Characters::AimController* aim = Characters::AimController::Instance()) aim->ActiveAim();
  startLevel = true;
  LevelManager* levels = LevelManager::Instance();
  // Starts the clock that FinishAttempt reads for the finish event.
  if (levels) levels->StartCountPlayedTime();
  const int enemyCount = levels ? static_cast<int>(levels->currentEnemies.size()) : 0;
  Korvo::RaiseEvent(event_StartLevel, Korvo::StartLevel{game_CurrentLevelId.value(), enemyCount});
}

void GameManager::CheckWinOrLose() {
  Engine::Debug::Log("CheckWinOrLose");
  const LevelManager* levels = LevelManager::Instance();
  if (!levels || !levels->currentLevel || !levels->currentHero) return;
  const CharacterManager* characters = CharacterManager::Instance();
  const int dead = characters ? characters->deadEnemiesCount : 0;
  const int count = static_cast<int>(levels->currentEnemies.size());
  if (dead < count) {
    // Armed when one enemy is left: with 3 enemies, the second death gives 3 == 2 + 1. The third
    // death then goes on to the decision below.
    if (CameraManager* cameras = CameraManager::Instance(); cameras && count == dead + 1) cameras->enableSlowCamera = true;
    return;
  }
  if (dead > count) return;
  // The last enemy may fall when the hero is dead too; that counts as a loss.
  if (levels->currentHero->isDead) {
    Lose();
  } else {
    Win();
  }
}

// The flag is raised before the event goes out, so a listener that calls Win or Lose again is
// turned away.
bool GameManager::FinishAttempt(bool isWin) {
  if (finishLevel) return false;
  finishLevel = true;
  LevelManager* levels = LevelManager::Instance();
  // Reading the time also freezes it in LevelManager. The cast drops the fraction: 42.9 seconds
  // are reported as 42.
  const int timePlayed = levels ? static_cast<int>(levels->GetPlayedTime()) : 0;
  Korvo::RaiseEvent(event_FinishLevel, Korvo::FinishLevel{game_CurrentLevelId.value(), isWin, timePlayed});
  return true;
}

void GameManager::StopAiming() {
  Characters::AimController* aim = Characters::AimController::Instance();
  if (!aim) return;
  // Read before DisableAim changes the aim, so slow motion is ended only if a hold was in
  // progress.
  const bool held = aim->IsAiming();
  aim->DisableAim();
  if (TimeManager* time = TimeManager::Instance(); held && time) time->DisableSlowMotion();
}

// FinishAttempt comes first because its event must carry the number of the level just won. Only
// then does the number move on and get saved, so winning level 4 reports 4 and stores 5.
void GameManager::Win() {
  if (!FinishAttempt(true)) return;
  Engine::Debug::Log("Win");
  StopAiming();
  game_CurrentLevelId.SetValue(game_CurrentLevelId.value() + 1);
  Korvo::RaiseEvent(event_SaveData);
  After(WinScreenDelay, &GameManager::ShowWinScreen);
}

// The loss count grows over the retries of a level, since DoRetry leaves it alone; ResetFlags sets
// it back to 0 for a new level or after a revive.
void GameManager::Lose() {
  if (!FinishAttempt(false)) return;
  var_LoseCount.SetValue(var_LoseCount.value() + 1);
  Engine::Debug::Log("Lose");
  StopAiming();
  After(LoseScreenDelay, &GameManager::ShowLoseScreen);
}

void GameManager::ShowWinScreen() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(Korvo::Sfx::Win, 1.0f);
  HidePanel(Korvo::PanelName::InGame);
  ShowPanel(Korvo::PanelName::Win);
}

void GameManager::ShowLoseScreen() {
  HidePanel(Korvo::PanelName::InGame);
  ShowPanel(Korvo::PanelName::Lose);
}

// The step is a member pointer called through a Ref, so a manager destroyed during the delay makes
// the step a no-op. The delay is not cancelled by a retry or a revive.
void GameManager::After(float delay, void (GameManager::*step)()) {
  const Engine::Ref<GameManager> self(this);
  Utils::Util::ActionDelay(
      [self, step] {
        if (self) (self.get()->*step)();
      },
      delay)
      .Forget();
}

// If the minimum level is 5, level 4 restarts at once and level 5 asks for an interstitial first;
// DoRetry then runs from the ad handlers.
void GameManager::Retry() {
  if (game_CurrentLevelId.value() >= remoteConfig_MinLevelShowAds.value()) {
    Korvo::RaiseEvent(event_InterstitialAdsShow, std::string(RetryPlacement));
    return;
  }
  DoRetry();
}

// Restarts the same level without loading its template again: LevelManager makes a new copy of the
// dynamic objects. Both flags are cleared by hand because ResetFlags would also wipe the loss
// count.
void GameManager::DoRetry() {
  startLevel = false;
  finishLevel = false;
  ShowPanel(Korvo::PanelName::Home);
  ShowPanel(Korvo::PanelName::InGame);
  ClearEffects();
  ResetKills();
  LevelManager* levels = LevelManager::Instance();
  if (!levels) return;
  levels->Retry();
  // Retry has replaced the hero, so the aim and the camera must be given the new one.
  if (Characters::AimController* aim = Characters::AimController::Instance()) aim->SetHero(levels->currentHero.get());
  CameraManager* cameras = CameraManager::Instance();
  if (!cameras) return;
  if (Engine::Transform* hero = HeroTransform(*levels)) cameras->SetTarget(hero).Forget();
  cameras->EnableMainCamera();
}

void GameManager::ResetKills() {
  if (CharacterManager* characters = CharacterManager::Instance()) characters->deadEnemiesCount = 0;
  if (CameraManager* cameras = CameraManager::Instance()) cameras->enableSlowCamera = false;
}

// The enemies and the kill count stay as they were; only the hero is replaced. LevelManager's
// Revive also resets the flags, ahead of its single wait for the camera, and the win check at the
// end needs finishLevel cleared to have any effect.
void GameManager::Revive() {
  if (LevelManager* levels = LevelManager::Instance()) levels->Revive().Forget();
  if (Characters::AimController* aim = Characters::AimController::Instance()) aim->ActiveAim();
  ClearEffects();
  Korvo::RaiseEvent(event_PanelActive, std::string(Korvo::PanelName::InGame));
  HidePanel(Korvo::PanelName::Lose);
  WinIfEveryEnemyIsDead();
}

void GameManager::WinIfEveryEnemyIsDead() {
  const LevelManager* levels = LevelManager::Instance();
  const CharacterManager* characters = CharacterManager::Instance();
  // An empty enemy list stops here, because CheckWinOrLose would take 0 dead of 0 as a decided
  // attempt.
  if (!levels || !characters || levels->currentEnemies.empty()) return;
  if (characters->deadEnemiesCount >= static_cast<int>(levels->currentEnemies.size())) CheckWinOrLose();
}

// After a win the number has already moved on, so the rate-us list and the ad minimum are compared
// with the level about to be played: winning level 4 tests 5.
void GameManager::NextLevelOrShowPopUp() {
  const int level = game_CurrentLevelId.value();
  if (remoteConfig_ShowRateLevels && remoteConfig_ShowRateLevels->Contains(level) && !game_Rated.value() &&
      _allowShowRateUs) {
    ShowPanel(Korvo::PanelName::RateUs);
    // The prompt is shown once per manager, so the next call passes on to the ad or the level.
    _allowShowRateUs = false;
    return;
  }
  if (level >= remoteConfig_MinLevelShowAds.value()) {
    Korvo::RaiseEvent(event_InterstitialAdsShow, std::string(NextLevelPlacement));
    return;
  }
  NextLevel();
}

void GameManager::NextLevel() {
  if (!levelTransfer) {
    Engine::Debug::LogWarning("GameManager: no level transition; the next level is set up at once");
    LoadNextLevel();
    return;
  }
  // The transition may outlive this manager, so its action checks a Ref before using it.
  const Engine::Ref<GameManager> self(this);
  levelTransfer->Play(NextLevelIdleTime, [self] {
    if (self) self->LoadNextLevel();
  });
}

void GameManager::LoadNextLevel() {
  if (CameraManager* cameras = CameraManager::Instance()) cameras->EnableMainCamera();
  // Not awaited: the panels are asked for while the level may still be loading.
  SetUpLevel(true).Forget();
  ShowPanel(Korvo::PanelName::InGame);
  ShowPanel(Korvo::PanelName::Home);
}

// LevelManager calls this for every level it puts in place and for a revive, so a finished attempt
// can be ended again.
void GameManager::ResetFlags() {
  startLevel = false;
  finishLevel = false;
  var_LoseCount.SetValue(0);
}

// A shown ad and an unavailable one continue the same way, so a missing ad does not hold up the
// player.
void GameManager::OnEventInterstitialAdsResponse(const Korvo::Ads::AdResult& adResult) {
  OnEventInterstitialAdsUnavailableResponse(adResult.placement);
}

// The placement tells which request is being answered; other placements are ignored.
void GameManager::OnEventInterstitialAdsUnavailableResponse(const std::string& placement) {
  if (placement == NextLevelPlacement) {
    NextLevel();
  } else if (placement == RetryPlacement) {
    DoRetry();
  }
}

// Only a successful reward with the revive placement brings the hero back.
void GameManager::OnEventRewardedAdsSuccessResponse(const Korvo::Ads::AdResult& adResult) {
  if (adResult.placement == RevivePlacement) Revive();
}

void GameManager::ShowPanel(const char* panelName) { Korvo::RaiseEvent(event_PanelShow, std::string(panelName)); }

void GameManager::HidePanel(const char* panelName) { Korvo::RaiseEvent(event_PanelHide, std::string(panelName)); }

}  // namespace Managers
