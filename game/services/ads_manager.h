#pragma once

#include <string>

#include "engine/events/game_event.h"
#include "engine/services/ad_types.h"
#include "engine/tasks/routine.h"
#include "game/core/singleton_component.h"
#include "game/services/ad_config.h"
#include "game/services/ad_result.h"

namespace Korvo::Ads {

// The app-wide ad service over the ad-mediation service: initialises it, loads the five formats
// and retries failed loads with a growing delay, shows ads on the request events, paces
// full-screen ads with two block counters, keeps the banner and the medium rectangle apart, and
// reports every outcome as a shared event. Reached only through the events the scene data binds.
class AdsManager : public SingletonComponent<AdsManager> {
 public:
  // A rewarded ad closed before its reward was received fails with this error code.
  static constexpr const char* RewardNotReceivedCode = "RewardNotReceived";
  // The longest retry delay is 2^MaxRetryExponent seconds.
  static constexpr int MaxRetryExponent = 6;

  AdConfig* config = nullptr;
  Engine::GameEvent* e_AdServiceReady = nullptr;
  Engine::GameEvent* e_AppOpen_Unavailable = nullptr;
  AdResultGameEvent* e_AppOpen_LoadSuccess = nullptr;
  AdResultGameEvent* e_AppOpen_LoadFailed = nullptr;
  Engine::GameEvent* e_AppOpen_ShowReady = nullptr;
  AdResultGameEvent* e_AppOpen_ShowSuccess = nullptr;
  AdResultGameEvent* e_AppOpen_ShowFailed = nullptr;
  AdResultGameEvent* e_Banner_LoadSuccess = nullptr;
  AdResultGameEvent* e_Banner_LoadFailed = nullptr;
  Engine::Vector2GameEvent* e_BannerResize = nullptr;
  Engine::StringGameEvent* e_Interstitial_Unavailable = nullptr;
  AdResultGameEvent* e_Interstitial_LoadSuccess = nullptr;
  AdResultGameEvent* e_Interstitial_LoadFailed = nullptr;
  AdResultGameEvent* e_Interstitial_ShowSuccess = nullptr;
  AdResultGameEvent* e_Interstitial_ShowFailed = nullptr;
  Engine::StringGameEvent* e_RewardedAd_Unavailable = nullptr;
  AdResultGameEvent* e_RewardedAd_LoadSuccess = nullptr;
  AdResultGameEvent* e_RewardedAd_LoadFailed = nullptr;
  AdResultGameEvent* e_RewardedAd_ShowSuccess = nullptr;
  AdResultGameEvent* e_RewardedAd_ShowFailed = nullptr;
  AdResultGameEvent* e_RewardedAd_ReceivedReward = nullptr;
  AdResultGameEvent* e_Mrec_LoadSuccess = nullptr;
  AdResultGameEvent* e_Mrec_LoadFailed = nullptr;
  AdResultGameEvent* e_AdRevenuePaid = nullptr;

  // Bound to the request events.
  void ShowAppOpen();
  void ShowBanner();
  void ShowMrec();
  void ShowInterstitial(const std::string& placement);
  void ShowRewardedAd(const std::string& placement);
  // Blocks app-open ads and interstitials for `time` seconds of game time.
  void BlockAppOpenByTime(int time);

  // Loads, also called by name for the retries.
  void LoadAppOpen();
  void LoadBanner();
  void LoadInterstitial();
  void LoadMRecAd();
  void LoadRewardedAd();

  int blockAppOpenCount() const { return _blockAppOpenCount; }
  int blockInterstitialCount() const { return _blockInterstitialCount; }

 protected:
  void Start() override { Init(); }

 private:
  // The events of one format; the show events are null for banners and medium rectangles.
  struct FormatEvents {
    AdResultGameEvent* loadSuccess = nullptr;
    AdResultGameEvent* loadFailed = nullptr;
    AdResultGameEvent* showSuccess = nullptr;
    AdResultGameEvent* showFailed = nullptr;
  };

  const AdConfig& Settings() const;
  const std::string& UnitId(Engine::AdFormat format) const;
  FormatEvents EventsOf(Engine::AdFormat format) const;
  void Init();
  void InitComplete();
  void RegisterCallbacks(Engine::AdFormat format);
  void HideBanner();
  void HideMrec();
  // Shows a banner or medium rectangle once it is created; remembers the request until then.
  void SetBannerShown(Engine::AdFormat format, bool shown);
  // The steps every full-screen ad takes as it shows: a pacing block, no banner, no MREC.
  void BeforeFullscreenAd();
  // Holds a block for the interval as it reads when the block starts.
  Engine::Routine BlockAdsByInterval();
  Engine::Routine BlockAdsByTime(float time);
  void IncreaseBlockCount();
  void DecreaseBlockCount();

  void OnLoaded(Engine::AdFormat format, const std::string& adUnitId, const Engine::AdInfo& adInfo);
  void OnLoadFailed(Engine::AdFormat format, const std::string& adUnitId, const Engine::AdError& error);
  void OnHidden(Engine::AdFormat format, const std::string& adUnitId, const Engine::AdInfo& adInfo);
  void OnDisplayFailed(Engine::AdFormat format, const std::string& adUnitId, const std::string& errorCode,
                       const std::string& errorMessage);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const Engine::AdInfo& adInfo);
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const Engine::AdInfo& adInfo);
  // The retry counter of a full-screen format.
  int& RetryCounter(Engine::AdFormat format);

  bool _initialized = false;
  int _currentRetryAppOpen = 0;
  int _blockAppOpenCount = 0;
  int _currentRetryInterstitial = 0;
  int _blockInterstitialCount = 0;
  std::string _interstitialPlacement;
  int _currentRetryRewardedAd = 0;
  std::string _rewardedAdPlacement;
  // The rewarded ad on screen has granted its reward.
  bool _rewardReceived = false;
  bool _bannerCreated = false;
  bool _mrecCreated = false;
  bool _bannerRequested = false;
  bool _mrecRequested = false;
};

}  // namespace Korvo::Ads
