/*
 * Plays an ad service from scripted outcomes, with results delivered through Later after the
 * configured delays. A full-screen ad goes from LoadAd to ready, is used up by ShowAd, and ends in
 * Hide, either by its timer or by CloseFullscreenAd. A banner goes from CreateBanner through the
 * same StartLoad, while ShowBanner and HideBanner only switch its shown flag and may trigger
 * revenue. Per-format behaviour lives in plans_, per-ad state in units_ keyed by ad unit id, and
 * one set of showing fields serves the single full-screen ad. Initialisation must have finished by
 * the time a load ends for that load to fill.
 */
#include "engine/services/simulated_ad_mediation.h"

#include <utility>

#include "engine/diagnostics/debug.h"

namespace Engine {
namespace {

constexpr double kDisplayDelay = 0.1;
constexpr const char* kFill = "fill";
constexpr const char* kComplete = "complete";
constexpr const char* kClosedEarly = "closedEarly";

// A format used with this service needs an entry here: the constructor makes plans from this
// table, and PlanOf uses at(), which throws for a format without one.
const std::pair<AdFormat, const char*> kFormatKeys[] = {
    {AdFormat::AppOpen, "app_open"}, {AdFormat::Banner, "banner"},     {AdFormat::Mrec, "mrec"},
    {AdFormat::Interstitial, "interstitial"}, {AdFormat::Rewarded, "rewarded"},
};

bool IsBannerFormat(AdFormat format) { return format == AdFormat::Banner || format == AdFormat::Mrec; }

ConsentGeography ParseGeography(const std::string& text) {
  if (text == "gdpr") return ConsentGeography::Gdpr;
  if (text == "other") return ConsentGeography::Other;
  if (text != "unknown") Debug::LogError("Ad settings: unknown consent geography '" + text + "'; unknown used");
  return ConsentGeography::Unknown;
}

}  // namespace

SimulatedAdMediation::SimulatedAdMediation(const ServiceSettings& settings)
    : initializes_(settings.Bool("initializes", true)),
      initializeDelay_(settings.Number("initializeDelay", 1.0)),
      geography_(ParseGeography(settings.String("consentGeography", "other"))),
      consentDelay_(settings.Section("consentForm").Number("delay", 1.0)),
      consentResult_(settings.Section("consentForm").String("result", "shown")),
      adaptiveBannerHeight_(static_cast<float>(settings.Number("adaptiveBannerHeight", 50.0))) {
  // Outcome words are stored unchecked; a misspelt one is logged by ErrorOf when its turn comes.
  const ServiceSettings formats = settings.Section("formats");
  for (const auto& [format, key] : kFormatKeys) {
    const ServiceSettings f = formats.Section(key);
    plans_.emplace(format, Plan{f.Number("loadDelay", 1.0), Outcomes(f.StringList("loads", {kFill})),
                                Outcomes(f.StringList("shows", {kComplete})), f.Number("showDuration", 3.0),
                                f.Number("revenue", 0.01), f.String("network", "Simulated"),
                                AdReward{f.String("rewardLabel", "coins"), f.Whole("rewardAmount", 1)}});
  }
}

SimulatedAdMediation::Plan& SimulatedAdMediation::PlanOf(AdFormat format) { return plans_.at(format); }

AdInfo SimulatedAdMediation::InfoOf(AdFormat format, const std::string& adUnitId) {
  const Plan& plan = PlanOf(format);
  return AdInfo{adUnitId, std::string(AdFormatName(format)), plan.network, plan.revenue};
}

AdError SimulatedAdMediation::ErrorOf(const std::string& outcome, const char* what) {
  if (const auto code = ParseAdErrorCode(outcome)) return AdError{*code, std::string("Simulated ") + what + " failure"};
  Debug::LogError("Ad settings: unknown outcome '" + outcome + "'; taken as Unspecified");
  return AdError{AdErrorCode::Unspecified, std::string("Simulated ") + what + " failure"};
}

void SimulatedAdMediation::Initialize(std::function<void(const SdkConfiguration&)> onInitialized) {
  // A repeated call gets the warning only, and its callback is dropped. With "initializes" false,
  // initializing_ stays set, so each further call ends here as well.
  if (initializing_ || initialized_) {
    Debug::LogWarning("Ad mediation is already initialised");
    return;
  }
  if (sdkKey_.empty()) Debug::LogWarning("Ad mediation initialised without an SDK key");
  initializing_ = true;
  if (!initializes_) return;  // stays initialising for good
  Later(initializeDelay_, [this, onInitialized = std::move(onInitialized)] {
    // Both flags change before the callback, so code inside it already sees an initialised
    // service.
    initializing_ = false;
    initialized_ = true;
    if (onInitialized) onInitialized(SdkConfiguration{geography_});
  });
}

void SimulatedAdMediation::SetCallbacks(AdFormat format, AdCallbacks callbacks) { callbacks_[format] = std::move(callbacks); }

void SimulatedAdMediation::StartLoad(Unit& unit, const std::string& adUnitId) {
  unit.loading = true;
  const AdFormat format = unit.format;
  Later(PlanOf(format).loadDelay, [this, format, adUnitId] {
    Unit& u = units_[adUnitId];
    // Cleared before the listeners run, so onLoadFailed may call LoadAd again to retry.
    u.loading = false;
    // Initialisation is checked when the load ends, not when it starts: with both delays at 1 s,
    // Initialize at 0 s and LoadAd at 0.5 s, the load ends at 1.5 s and can fill. A load that ends
    // too early takes no outcome from the list.
    const std::string outcome = initialized_ ? PlanOf(format).loads.Next() : std::string();
    if (outcome == kFill) {
      u.ready = true;
      u.revenuePaid = false;
      if (const auto& cb = CallbacksOf(format).onLoaded) cb(adUnitId, InfoOf(format, adUnitId));
      if (IsBannerFormat(format) && u.shown) PayBannerRevenue(adUnitId);
      return;
    }
    const AdError error = initialized_ ? ErrorOf(outcome, "load")
                                       : AdError{AdErrorCode::SdkNotInitialized, "The SDK is not initialised"};
    if (const auto& cb = CallbacksOf(format).onLoadFailed) cb(adUnitId, error);
  });
}

void SimulatedAdMediation::LoadAd(AdFormat format, const std::string& adUnitId) {
  if (IsBannerFormat(format)) {
    Debug::LogError("LoadAd is for full-screen ads; use CreateBanner for " + adUnitId);
    return;
  }
  Unit& unit = units_[adUnitId];
  unit.format = format;
  // The ignored call brings no callback of its own; the caller hears only of the load already
  // under way.
  if (unit.loading || unit.ready) return;  // one load at a time; a ready ad stays
  StartLoad(unit, adUnitId);
}

// The format must match the one the unit was last requested with. The lookup uses find, so asking
// about an unknown id does not create a unit.
bool SimulatedAdMediation::IsAdReady(AdFormat format, const std::string& adUnitId) const {
  const auto it = units_.find(adUnitId);
  return it != units_.end() && it->second.format == format && it->second.ready && !IsBannerFormat(format);
}

void SimulatedAdMediation::FailDisplay(AdFormat format, const std::string& adUnitId, AdErrorCode code) {
  // Handed to Later with zero delay instead of calling the listener from inside ShowAd.
  Later(0.0, [this, format, adUnitId, code] {
    if (const auto& cb = CallbacksOf(format).onDisplayFailed)
      cb(adUnitId, AdError{code, std::string(AdErrorCodeName(code))}, InfoOf(format, adUnitId));
  });
}

void SimulatedAdMediation::ShowAd(AdFormat format, const std::string& adUnitId) {
  if (showing_) return FailDisplay(format, adUnitId, AdErrorCode::FullscreenAdAlreadyShowing);
  if (!IsAdReady(format, adUnitId)) return FailDisplay(format, adUnitId, AdErrorCode::FullscreenAdNotReady);
  // A show uses up the loaded ad even when its outcome is a display error, so the next show needs
  // a new LoadAd.
  units_[adUnitId].ready = false;
  const std::string outcome = PlanOf(format).shows.Next();
  // A display error leaves showing_ unset, so it does not block another ad from being shown
  // meanwhile.
  if (outcome != kComplete && outcome != kClosedEarly) {
    const AdError error = ErrorOf(outcome, "display");
    Later(kDisplayDelay, [this, format, adUnitId, error] {
      if (const auto& cb = CallbacksOf(format).onDisplayFailed) cb(adUnitId, error, InfoOf(format, adUnitId));
    });
    return;
  }
  showing_ = true;
  showingFormat_ = format;
  closedEarly_ = outcome == kClosedEarly;
  Later(kDisplayDelay, [this, format, adUnitId] {
    const AdInfo info = InfoOf(format, adUnitId);
    if (const auto& cb = CallbacksOf(format).onDisplayed) cb(adUnitId, info);
    if (const auto& cb = CallbacksOf(format).onRevenuePaid) cb(adUnitId, info);
  });
  showingUnit_ = adUnitId;
  // The number ties the timer to this show. If show 1 (3 s long) is closed at 1 s and show 2
  // starts at 2 s, the first timer fires at 3.1 s, finds shows_ at 2 and leaves the second ad
  // alone.
  const std::uint64_t show = ++shows_;
  Later(kDisplayDelay + PlanOf(format).showDuration, [this, show] {
    if (showing_ && shows_ == show) Hide();
  });
}

void SimulatedAdMediation::CloseFullscreenAd() {
  if (showing_) Hide();
}

void SimulatedAdMediation::Hide() {
  // Cleared before the listeners run, so onHidden can call ShowAd for a further ad without getting
  // FullscreenAdAlreadyShowing.
  showing_ = false;
  const AdFormat format = showingFormat_;
  const AdInfo info = InfoOf(format, showingUnit_);
  if (format == AdFormat::Rewarded && !closedEarly_)
    if (const auto& cb = CallbacksOf(format).onRewardReceived) cb(showingUnit_, PlanOf(format).reward, info);
  if (const auto& cb = CallbacksOf(format).onHidden) cb(showingUnit_, info);
}

void SimulatedAdMediation::CreateBanner(AdFormat format, const std::string& adUnitId) {
  if (!IsBannerFormat(format)) {
    Debug::LogError("CreateBanner is for banners and medium rectangles; use LoadAd for " + adUnitId);
    return;
  }
  Unit& unit = units_[adUnitId];
  unit.format = format;
  // Unlike LoadAd, this loads a ready banner again. Its next fill clears revenuePaid, so the new
  // load can earn revenue of its own.
  if (!unit.loading) StartLoad(unit, adUnitId);
}

void SimulatedAdMediation::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
  // The colour may be set before CreateBanner: the unit is made here if needed, and CreateBanner
  // later changes its format but keeps the colour.
  units_[adUnitId].background = color;
}

void SimulatedAdMediation::StartBannerAutoRefresh(const std::string& adUnitId) { units_[adUnitId].autoRefresh = true; }

void SimulatedAdMediation::ShowBanner(const std::string& adUnitId) {
  Unit& unit = units_[adUnitId];
  unit.shown = true;
  // Hiding and showing a banner again within one load pays nothing more, since revenuePaid is
  // reset only by a new fill.
  if (unit.ready && !unit.revenuePaid) PayBannerRevenue(adUnitId);
}

void SimulatedAdMediation::PayBannerRevenue(const std::string& adUnitId) {
  // Set before the delay, not in the callback, so a second ShowBanner within that 0.1 s does not
  // pay again.
  units_[adUnitId].revenuePaid = true;
  Later(kDisplayDelay, [this, adUnitId] {
    const AdFormat format = units_[adUnitId].format;
    if (const auto& cb = CallbacksOf(format).onRevenuePaid) cb(adUnitId, InfoOf(format, adUnitId));
  });
}

void SimulatedAdMediation::HideBanner(const std::string& adUnitId) { units_[adUnitId].shown = false; }

std::vector<AdFormat> SimulatedAdMediation::shownBannerFormats() const {
  std::vector<AdFormat> formats;
  // The map is sorted by ad unit id, which gives the order of the result. A unit counts as soon as
  // it is shown, even if its load has not filled.
  for (const auto& [id, unit] : units_)
    if (unit.shown) formats.push_back(unit.format);
  return formats;
}

bool SimulatedAdMediation::IsBannerShowing(const std::string& adUnitId) const {
  const auto it = units_.find(adUnitId);
  return it != units_.end() && it->second.shown;
}

Color SimulatedAdMediation::bannerBackgroundColor(const std::string& adUnitId) const {
  const auto it = units_.find(adUnitId);
  return it == units_.end() ? Color::clear() : it->second.background;
}

bool SimulatedAdMediation::isBannerAutoRefreshing(const std::string& adUnitId) const {
  const auto it = units_.find(adUnitId);
  return it != units_.end() && it->second.autoRefresh;
}

// The width is ignored; the configured height applies to every width.
float SimulatedAdMediation::GetAdaptiveBannerHeight(float) const { return adaptiveBannerHeight_; }

void SimulatedAdMediation::ShowConsentFlow(std::function<void(const std::optional<AdError>&)> onCompleted) {
  std::optional<AdError> error;
  if (consentShowing_) {
    error = AdError{AdErrorCode::FormAlreadyShowing, "The consent form is already showing"};
  } else if (!initialized_) {
    error = AdError{AdErrorCode::SdkNotInitialized, "The SDK is not initialised"};
  } else if (consentResult_ != "shown") {
    error = ErrorOf(consentResult_, "consent form");
  }
  // A call that overlaps a running form must not touch consentShowing_. With a 1 s delay, a call
  // at 0 s ends at 1 s and clears the flag; one made at 0.5 s ends at 1.5 s with
  // FormAlreadyShowing and leaves the flag alone, so a form opened at 1.2 s still counts as
  // showing.
  const bool shows = !error || error->code != AdErrorCode::FormAlreadyShowing;
  if (shows) consentShowing_ = true;
  Later(consentDelay_, [this, shows, error, onCompleted = std::move(onCompleted)] {
    if (shows) consentShowing_ = false;
    if (onCompleted) onCompleted(error);
  });
}

}  // namespace Engine
