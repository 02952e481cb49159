/*
 * Drives the ad mediation service for five ad formats and turns its callbacks into the game's own
 * events. Init passes the SDK key and starts the service; once it answers, InitComplete registers
 * the callbacks, starts the loads and raises e_AdServiceReady. From then on a full-screen format
 * goes round a loop: load, show on request, then OnHidden or OnDisplayFailed loads the next ad and
 * brings the banner back. Failed full-screen loads are tried again through Invoke after a growing
 * delay. The block counters, the created and requested flags and the stored placements carry state
 * between requests and callbacks.
 */
#include "game/services/ads_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/ref.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/math/color.h"
#include "engine/platform/screen.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/service_system.h"
#include "engine/tasks/waits.h"
#include "game/core/raise_event.h"

namespace Korvo::Ads {
namespace {

using Engine::AdFormat;

// The strings stand apart from the C++ identifiers. LoadMethodName returns three of the load names
// for Invoke, so a load renamed here has to be renamed there too.
const Engine::Declaration<AdsManager> declaration =
    Engine::Declaration<AdsManager>("AdsManager")
        .Field("dontDestroyOnLoad", &AdsManager::dontDestroyOnLoad)
        .Field("config", &AdsManager::config)
        .Field("e_AdServiceReady", &AdsManager::e_AdServiceReady)
        .Field("e_AppOpen_Unavailable", &AdsManager::e_AppOpen_Unavailable)
        .Field("e_AppOpen_LoadSuccess", &AdsManager::e_AppOpen_LoadSuccess)
        .Field("e_AppOpen_LoadFailed", &AdsManager::e_AppOpen_LoadFailed)
        .Field("e_AppOpen_ShowReady", &AdsManager::e_AppOpen_ShowReady)
        .Field("e_AppOpen_ShowSuccess", &AdsManager::e_AppOpen_ShowSuccess)
        .Field("e_AppOpen_ShowFailed", &AdsManager::e_AppOpen_ShowFailed)
        .Field("e_Banner_LoadSuccess", &AdsManager::e_Banner_LoadSuccess)
        .Field("e_Banner_LoadFailed", &AdsManager::e_Banner_LoadFailed)
        .Field("e_BannerResize", &AdsManager::e_BannerResize)
        .Field("e_Interstitial_Unavailable", &AdsManager::e_Interstitial_Unavailable)
        .Field("e_Interstitial_LoadSuccess", &AdsManager::e_Interstitial_LoadSuccess)
        .Field("e_Interstitial_LoadFailed", &AdsManager::e_Interstitial_LoadFailed)
        .Field("e_Interstitial_ShowSuccess", &AdsManager::e_Interstitial_ShowSuccess)
        .Field("e_Interstitial_ShowFailed", &AdsManager::e_Interstitial_ShowFailed)
        .Field("e_RewardedAd_Unavailable", &AdsManager::e_RewardedAd_Unavailable)
        .Field("e_RewardedAd_LoadSuccess", &AdsManager::e_RewardedAd_LoadSuccess)
        .Field("e_RewardedAd_LoadFailed", &AdsManager::e_RewardedAd_LoadFailed)
        .Field("e_RewardedAd_ShowSuccess", &AdsManager::e_RewardedAd_ShowSuccess)
        .Field("e_RewardedAd_ShowFailed", &AdsManager::e_RewardedAd_ShowFailed)
        .Field("e_RewardedAd_ReceivedReward", &AdsManager::e_RewardedAd_ReceivedReward)
        .Field("e_Mrec_LoadSuccess", &AdsManager::e_Mrec_LoadSuccess)
        .Field("e_Mrec_LoadFailed", &AdsManager::e_Mrec_LoadFailed)
        .Field("e_AdRevenuePaid", &AdsManager::e_AdRevenuePaid)
        .Method("ShowAppOpen", &AdsManager::ShowAppOpen)
        .Method("ShowBanner", &AdsManager::ShowBanner)
        .Method("ShowMrec", &AdsManager::ShowMrec)
        .Method("ShowInterstitial", &AdsManager::ShowInterstitial)
        .Method("ShowRewardedAd", &AdsManager::ShowRewardedAd)
        .Method("BlockAppOpenByTime", &AdsManager::BlockAppOpenByTime)
        .Method("LoadAppOpen", &AdsManager::LoadAppOpen)
        .Method("LoadBanner", &AdsManager::LoadBanner)
        .Method("LoadInterstitial", &AdsManager::LoadInterstitial)
        .Method("LoadMRecAd", &AdsManager::LoadMRecAd)
        .Method("LoadRewardedAd", &AdsManager::LoadRewardedAd);

// The order in which the formats get their callbacks at initialisation.
constexpr AdFormat kFormats[] = {AdFormat::AppOpen, AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                                 AdFormat::Mrec};

// Asks the current ServiceSystem at each call instead of keeping a reference from one call to the
// next.
Engine::AdMediation& Service() { return Engine::ServiceSystem::Current().ads(); }

// The format's name in ad results.
const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return "app_open";
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "inter";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Mrec: return "mrec";
  }
  // Reached only by a value that none of the cases lists.
  return "";
}

// The name of the load called again after a failed load of a full-screen format.
const char* LoadMethodName(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return "LoadAppOpen";
    case AdFormat::Interstitial: return "LoadInterstitial";
    // Rewarded shares the default branch, so a caller must rule out banners and medium rectangles
    // first, as OnLoadFailed does.
    default: return "LoadRewardedAd";
  }
}

// Fills in only what every callback for a format knows; placement, network, revenue and error keep
// their defaults until the caller sets them.
AdResult ResultOf(AdFormat format, const std::string& adUnitId) {
  AdResult result;
  result.adFormat = FormatName(format);
  result.adUnitId = adUnitId;
  return result;
}

// Takes both texts by value and moves them in, so a temporary such as the string from CodeName is
// not copied again.
AdResult ErrorResult(AdFormat format, const std::string& adUnitId, std::string errorCode, std::string errorMessage) {
  AdResult result = ResultOf(format, adUnitId);
  result.errorCode = std::move(errorCode);
  result.errorMessage = std::move(errorMessage);
  return result;
}

std::string CodeName(const Engine::AdError& error) { return std::string(Engine::AdErrorCodeName(error.code)); }

}  // namespace

// Lets the rest of the class read settings without testing config for null. The defaults are a
// function-local static, so the returned reference stays valid after the call; config is read
// afresh each time, so a changed value counts from the next read.
const AdConfig& AdsManager::Settings() const {
  static const AdConfig kDefaults;
  return config ? *config : kDefaults;
}

// Returns a reference into the settings object, not a copy, so it follows later changes to that
// object.
const std::string& AdsManager::UnitId(AdFormat format) const {
  const AdConfig& settings = Settings();
  switch (format) {
    case AdFormat::AppOpen: return settings.appOpenId;
    case AdFormat::Banner: return settings.bannerId;
    case AdFormat::Interstitial: return settings.interstitialId;
    case AdFormat::Rewarded: return settings.rewardedAdId;
    case AdFormat::Mrec: return settings.mrecAdId;
  }
  return settings.appOpenId;
}

// Gathers the four outcome events of a format so that the shared handlers need no switch of their
// own. The struct holds copies of the pointers as they are at the time of the call.
AdsManager::FormatEvents AdsManager::EventsOf(AdFormat format) const {
  switch (format) {
    case AdFormat::AppOpen:
      return {e_AppOpen_LoadSuccess, e_AppOpen_LoadFailed, e_AppOpen_ShowSuccess, e_AppOpen_ShowFailed};
    case AdFormat::Banner: return {e_Banner_LoadSuccess, e_Banner_LoadFailed, nullptr, nullptr};
    case AdFormat::Interstitial:
      return {e_Interstitial_LoadSuccess, e_Interstitial_LoadFailed, e_Interstitial_ShowSuccess,
              e_Interstitial_ShowFailed};
    case AdFormat::Rewarded:
      return {e_RewardedAd_LoadSuccess, e_RewardedAd_LoadFailed, e_RewardedAd_ShowSuccess, e_RewardedAd_ShowFailed};
    case AdFormat::Mrec: return {e_Mrec_LoadSuccess, e_Mrec_LoadFailed, nullptr, nullptr};
  }
  return {};
}

// Returns a reference so that callers can reset or raise the counter in place. Banners and medium
// rectangles would fall into the default and change the rewarded counter, so OnLoaded and
// OnLoadFailed exclude them before calling.
int& AdsManager::RetryCounter(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return _currentRetryAppOpen;
    case AdFormat::Interstitial: return _currentRetryInterstitial;
    default: return _currentRetryRewardedAd;
  }
}

void AdsManager::Init() {
  if (_initialized) return;
  // Set before the service is started, so a second call returns at once even while the first
  // initialisation is still under way.
  _initialized = true;
  if (!config) Engine::Debug::LogError("AdsManager: no AdConfig; the ads run without unit ids");
  Engine::AdMediation& service = Service();
  // The key has to be in place before Initialize, which starts the service.
  service.SetSdkKey(Settings().sdkKey);
  // The callback may come after this method has returned, so it holds a Ref that it can test, not
  // a bare this pointer.
  const Engine::Ref<AdsManager> self(this);
  service.Initialize([self](const Engine::SdkConfiguration&) {
    if (self) self->InitComplete();
  });
}

void AdsManager::InitComplete() {
  // Callbacks are registered before the first load, so that the outcome of that load finds its
  // handler. A format with an empty unit id gets no callbacks.
  for (const AdFormat format : kFormats)
    if (!UnitId(format).empty()) RegisterCallbacks(format);
  LoadAppOpen();
  LoadBanner();
  LoadInterstitial();
  LoadMRecAd();
  LoadRewardedAd();
  // Raised once the loads have been requested, not once they have finished; a listener learns that
  // an ad has arrived from the format's load event.
  RaiseEvent(e_AdServiceReady);
}

// Builds one set of callbacks for a format and hands it over whole. The lambdas capture the format
// by value, which lets one handler such as OnLoaded serve all five formats.
void AdsManager::RegisterCallbacks(AdFormat format) {
  const Engine::Ref<AdsManager> self(this);
  Engine::AdCallbacks callbacks;
  callbacks.onLoaded = [self, format](const std::string& id, const Engine::AdInfo& info) {
    if (self) self->OnLoaded(format, id, info);
  };
  callbacks.onLoadFailed = [self, format](const std::string& id, const Engine::AdError& error) {
    if (self) self->OnLoadFailed(format, id, error);
  };
  callbacks.onRevenuePaid = [self](const std::string& id, const Engine::AdInfo& info) {
    if (self) self->OnAdRevenuePaidEvent(id, info);
  };
  // Only full-screen ads are closed by the player and can fail to display, so banners and medium
  // rectangles leave these two callbacks unset.
  if (format == AdFormat::AppOpen || format == AdFormat::Interstitial || format == AdFormat::Rewarded) {
    callbacks.onHidden = [self, format](const std::string& id, const Engine::AdInfo& info) {
      if (self) self->OnHidden(format, id, info);
    };
    callbacks.onDisplayFailed = [self, format](const std::string& id, const Engine::AdError& error,
                                               const Engine::AdInfo&) {
      if (self) self->OnDisplayFailed(format, id, CodeName(error), error.message);
    };
  }
  // Only rewarded ads grant a reward; OnHidden later relies on the flag that this handler sets.
  if (format == AdFormat::Rewarded) {
    callbacks.onRewardReceived = [self](const std::string& id, const Engine::AdReward&, const Engine::AdInfo& info) {
      if (self) self->OnRewardedAdReceivedRewardEvent(id, info);
    };
  }
  Service().SetCallbacks(format, std::move(callbacks));
}

void AdsManager::LoadAppOpen() { Service().LoadAd(AdFormat::AppOpen, Settings().appOpenId); }

void AdsManager::LoadInterstitial() { Service().LoadAd(AdFormat::Interstitial, Settings().interstitialId); }

void AdsManager::LoadRewardedAd() { Service().LoadAd(AdFormat::Rewarded, Settings().rewardedAdId); }

void AdsManager::LoadBanner() {
  Engine::AdMediation& service = Service();
  const std::string& id = Settings().bannerId;
  service.CreateBanner(AdFormat::Banner, id);
  // Opaque black: the last component is the alpha.
  service.SetBannerBackgroundColor(id, Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  service.StartBannerAutoRefresh(id);
  // From here on SetBannerShown may call the service for the banner; before this it only records
  // the request.
  _bannerCreated = true;
  // Replays a request made before the banner existed. If ShowBanner ran during initialisation,
  // _bannerRequested is true and the banner appears now; a later HideBanner or ShowMrec would have
  // cleared it.
  if (_bannerRequested) service.ShowBanner(id);
}

// Follows the same pattern as LoadBanner: create, mark as created, then replay a waiting request.
void AdsManager::LoadMRecAd() {
  Engine::AdMediation& service = Service();
  service.CreateBanner(AdFormat::Mrec, Settings().mrecAdId);
  _mrecCreated = true;
  if (_mrecRequested) service.ShowBanner(Settings().mrecAdId);
}

void AdsManager::OnLoaded(AdFormat format, const std::string& adUnitId, const Engine::AdInfo& adInfo) {
  AdResult result = ResultOf(format, adUnitId);
  result.networkName = adInfo.networkName;
  if (format == AdFormat::Banner) {
    // The adaptive height is in density-independent units, of which 160 make an inch, so dpi / 160
    // turns it into pixels: 50 units on a 320 dpi screen give 50 * 320 / 160 = 100 pixels.
    const float height = Service().GetAdaptiveBannerHeight(-1.0f) * Engine::Screen::dpi() / 160.0f;
    RaiseEvent(e_BannerResize, Engine::Vector2(0.0f, height));
  } else if (format != AdFormat::Mrec) {
    // A successful load ends the run of failures, so the next failure starts again from the
    // shortest delay.
    RetryCounter(format) = 0;
  }
  RaiseEvent(EventsOf(format).loadSuccess, result);
}

// Only full-screen formats are retried here; a failed banner or medium rectangle goes straight to
// the event.
void AdsManager::OnLoadFailed(AdFormat format, const std::string& adUnitId, const Engine::AdError& error) {
  if (format != AdFormat::Banner && format != AdFormat::Mrec) {
    int& retries = RetryCounter(format);
    // With the limit reached, neither a retry nor an event follows. The counter stays there until
    // a load of the same format succeeds.
    if (retries >= Settings().maxRetryCount) return;
    ++retries;
    // The counter is raised first, so the delays run 2, 4, 8, 16, 32 and 64 seconds, as far as
    // maxRetryCount allows. From the sixth retry on, std::min holds the exponent at 6, which also
    // keeps the shift within the range of int.
    Invoke(LoadMethodName(format), static_cast<float>(1 << std::min(retries, MaxRetryExponent)));
  }
  RaiseEvent(EventsOf(format).loadFailed, ErrorResult(format, adUnitId, CodeName(error), error.message));
}

void AdsManager::ShowAppOpen() {
  Engine::Debug::LogWarning("ShowAppOpen");
  // Both conditions must hold: no block is running and the service has an ad loaded. The block is
  // tested first, so a blocked request does not query the service.
  if (_blockAppOpenCount <= 0 && Service().IsAdReady(AdFormat::AppOpen, Settings().appOpenId)) {
    BeforeFullscreenAd();
    Engine::Debug::LogWarning("ShowAppOpen Ready");
    // Raised before ShowAd, so listeners hear of the ad before the service is asked to display it.
    RaiseEvent(e_AppOpen_ShowReady);
    Service().ShowAd(AdFormat::AppOpen, Settings().appOpenId);
    return;
  }
  Engine::Debug::LogWarning("ShowAppOpen Unavailable");
  RaiseEvent(e_AppOpen_Unavailable);
}

void AdsManager::ShowInterstitial(const std::string& placement) {
  Engine::Debug::LogWarning("ShowInterstitial: " + placement);
  if (_blockInterstitialCount <= 0 && Service().IsAdReady(AdFormat::Interstitial, Settings().interstitialId)) {
    BeforeFullscreenAd();
    // Kept in a member because the closing and failure callbacks bring no placement; OnHidden and
    // OnDisplayFailed read it from here.
    _interstitialPlacement = placement;
    Service().ShowAd(AdFormat::Interstitial, Settings().interstitialId);
    return;
  }
  Engine::Debug::LogWarning("ShowInterstitial: " + placement + " Unavailable");
  RaiseEvent(e_Interstitial_Unavailable, placement);
}

// Unlike the other two full-screen requests, this one does not look at the block counters, so a
// rewarded ad can show during a block. It still starts a block of its own through
// BeforeFullscreenAd, which then holds back app-open ads and interstitials.
void AdsManager::ShowRewardedAd(const std::string& placement) {
  Engine::Debug::LogWarning("ShowRewardedAd: " + placement);
  if (Service().IsAdReady(AdFormat::Rewarded, Settings().rewardedAdId)) {
    BeforeFullscreenAd();
    _rewardedAdPlacement = placement;
    // Cleared before the ad is shown, so that a reward from an earlier ad cannot count for this
    // one.
    _rewardReceived = false;
    Service().ShowAd(AdFormat::Rewarded, Settings().rewardedAdId);
    return;
  }
  Engine::Debug::LogWarning("ShowRewardedAd: " + placement + " Unavailable");
  RaiseEvent(e_RewardedAd_Unavailable, placement);
}

// Hiding also clears both requested flags, so a banner created while the ad is up stays hidden.
// Afterwards OnHidden or OnDisplayFailed calls ShowBanner; the medium rectangle stays away until
// ShowMrec is called.
void AdsManager::BeforeFullscreenAd() {
  StartRoutine(BlockAdsByInterval());
  HideBanner();
  HideMrec();
}

// At most one of the two is requested at a time: each Show method sets its own flag and clears the
// other's. The Hide methods change only their own format, so the calls do not loop.
void AdsManager::ShowBanner() {
  Engine::Debug::LogWarning("ShowBanner");
  SetBannerShown(AdFormat::Banner, true);
  HideMrec();
}

void AdsManager::ShowMrec() {
  Engine::Debug::LogWarning("ShowMrec");
  SetBannerShown(AdFormat::Mrec, true);
  HideBanner();
}

void AdsManager::HideBanner() {
  Engine::Debug::LogWarning("HideBanner");
  SetBannerShown(AdFormat::Banner, false);
}

void AdsManager::HideMrec() {
  Engine::Debug::LogWarning("HideMrec");
  SetBannerShown(AdFormat::Mrec, false);
}

void AdsManager::SetBannerShown(AdFormat format, bool shown) {
  const bool isBanner = format == AdFormat::Banner;
  (isBanner ? _bannerRequested : _mrecRequested) = shown;
  if (!(isBanner ? _bannerCreated : _mrecCreated)) return;
  const std::string& id = UnitId(format);
  if (shown) {
    Service().ShowBanner(id);
  } else {
    Service().HideBanner(id);
  }
}

void AdsManager::OnHidden(AdFormat format, const std::string& adUnitId, const Engine::AdInfo& adInfo) {
  // A rewarded ad counts as shown only if its reward callback came before this one. Otherwise the
  // close is reported as a failure; OnDisplayFailed does the reload and the banner itself, hence
  // the early return.
  if (format == AdFormat::Rewarded && !_rewardReceived) {
    OnDisplayFailed(format, adUnitId, RewardNotReceivedCode, "The rewarded ad closed before its reward was received");
    return;
  }
  // Loads the next ad straight away, so that it can be ready by the next request.
  Service().LoadAd(format, UnitId(format));
  ShowBanner();
  AdResult result = ResultOf(format, adUnitId);
  // App-open ads are requested without a placement, so their result carries only the format and
  // unit id.
  if (format != AdFormat::AppOpen) {
    result.placement = format == AdFormat::Interstitial ? _interstitialPlacement : _rewardedAdPlacement;
    result.networkName = adInfo.networkName;
  }
  RaiseEvent(EventsOf(format).showSuccess, result);
}

void AdsManager::OnDisplayFailed(AdFormat format, const std::string& adUnitId, const std::string& errorCode,
                                 const std::string& errorMessage) {
  // The reload and the banner come before the event, as in OnHidden, so listeners find both
  // already requested.
  Service().LoadAd(format, UnitId(format));
  ShowBanner();
  AdResult result = ResultOf(format, adUnitId);
  if (format != AdFormat::AppOpen) {
    result = ErrorResult(format, adUnitId, errorCode, errorMessage);
    result.placement = format == AdFormat::Interstitial ? _interstitialPlacement : _rewardedAdPlacement;
  }
  RaiseEvent(EventsOf(format).showFailed, result);
}

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const Engine::AdInfo& adInfo) {
  // Set before the event is raised; OnHidden reads it when the ad closes.
  _rewardReceived = true;
  AdResult result = ResultOf(AdFormat::Rewarded, adUnitId);
  result.networkName = adInfo.networkName;
  RaiseEvent(e_RewardedAd_ReceivedReward, result);
}

// Shared by all formats, and its callback passes no format, so the format name is the one in
// adInfo and not one from FormatName.
void AdsManager::OnAdRevenuePaidEvent(const std::string& adUnitId, const Engine::AdInfo& adInfo) {
  AdResult result;
  result.adFormat = adInfo.formatName;
  result.adUnitId = adUnitId;
  result.networkName = adInfo.networkName;
  result.revenue = static_cast<float>(adInfo.revenue);
  RaiseEvent(e_AdRevenuePaid, result);
}

void AdsManager::BlockAppOpenByTime(int time) { StartRoutine(BlockAdsByTime(static_cast<float>(time))); }

// An ordinary function, not a coroutine: it reads the interval now and passes it by value, so a
// change to the setting affects later blocks but not this one.
Engine::Routine AdsManager::BlockAdsByInterval() { return BlockAdsByTime(Settings().intervalBetweenAds); }

// Blocks are counted, not timed against each other, so they may overlap. With a 10 second and a 30
// second block begun together the counters read 2, then 1 after 10 seconds, and ads stay blocked
// until the longer one ends.
Engine::Routine AdsManager::BlockAdsByTime(float time) {
  IncreaseBlockCount();
  co_await Engine::WaitForSeconds(time);
  DecreaseBlockCount();
}

void AdsManager::IncreaseBlockCount() {
  ++_blockAppOpenCount;
  ++_blockInterstitialCount;
}

// The floor of zero keeps an unmatched decrease from turning negative and cancelling out a later
// block.
void AdsManager::DecreaseBlockCount() {
  if (_blockAppOpenCount > 0) --_blockAppOpenCount;
  if (_blockInterstitialCount > 0) --_blockInterstitialCount;
}

}  // namespace Korvo::Ads
