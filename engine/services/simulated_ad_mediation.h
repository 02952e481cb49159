#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ad_mediation.h"
#include "engine/services/service_settings.h"
#include "engine/services/simulation.h"

namespace Engine {

// Ad mediation played on this machine, following its settings section:
//   "initializes" (true; false: the service never reports initialisation),
//   "initializeDelay" (s, 1), "consentGeography" ("gdpr", "other" (default), "unknown"),
//   "consentForm": {"delay" (s, 1), "result": "shown" or an error code name},
//   "adaptiveBannerHeight" (dp, 50),
//   "formats": {"app_open" | "banner" | "mrec" | "interstitial" | "rewarded": {
//     "loadDelay" (s, 1), "loads": outcomes in turn, "fill" or an error code name (["fill"]),
//     "shows": outcomes in turn, "complete", "closedEarly" (the ad shows and hides without
//       granting its reward) or an error code name (["complete"]),
//     "showDuration" (s, 3), "revenue" (0.01), "network" ("Simulated"),
//     "rewardLabel" ("coins"), "rewardAmount" (1)}}.
// A shown full-screen ad is displayed (and pays its revenue) after 0.1 s and hidden after its
// duration; a rewarded one grants its reward just before it hides. Showing an ad that is not
// ready, or while another shows, fails to display at once. A banner pays its revenue once per
// load, when it is both loaded and shown; auto refresh is recorded only.
class SimulatedAdMediation final : public AdMediation, private Simulation {
 public:
  explicit SimulatedAdMediation(const ServiceSettings& settings);

  void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
  const std::string& sdkKey() const { return sdkKey_; }
  void Initialize(std::function<void(const SdkConfiguration&)> onInitialized) override;
  bool isInitialized() const override { return initialized_; }
  SdkConfiguration sdkConfiguration() const override {
    return initialized_ ? SdkConfiguration{geography_} : SdkConfiguration{};
  }
  void SetCallbacks(AdFormat format, AdCallbacks callbacks) override;

  void LoadAd(AdFormat format, const std::string& adUnitId) override;
  bool IsAdReady(AdFormat format, const std::string& adUnitId) const override;
  void ShowAd(AdFormat format, const std::string& adUnitId) override;

  void CreateBanner(AdFormat format, const std::string& adUnitId) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
  void StartBannerAutoRefresh(const std::string& adUnitId) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  bool IsBannerShowing(const std::string& adUnitId) const override;
  float GetAdaptiveBannerHeight(float width = -1.0f) const override;
  void ShowConsentFlow(std::function<void(const std::optional<AdError>&)> onCompleted) override;

  // What a person watching the screen would see.
  bool isFullscreenAdShowing() const { return showing_; }
  // The format of the full-screen ad on screen, if one is.
  std::optional<AdFormat> showingFormat() const {
    return showing_ ? std::optional<AdFormat>(showingFormat_) : std::nullopt;
  }
  // What the close control of a full-screen ad does: it hides now, as at the end of its show
  // (a rewarded ad still grants its reward), and its timed end is dropped.
  void CloseFullscreenAd();
  // The formats of the banners and medium rectangles on screen, in unit order.
  std::vector<AdFormat> shownBannerFormats() const;
  Color bannerBackgroundColor(const std::string& adUnitId) const;
  bool isBannerAutoRefreshing(const std::string& adUnitId) const;

 private:
  struct Plan {
    double loadDelay;
    Outcomes loads;
    Outcomes shows;
    double showDuration;
    double revenue;
    std::string network;
    AdReward reward;
  };
  struct Unit {
    AdFormat format = AdFormat::Interstitial;
    bool loading = false;
    bool ready = false;
    bool shown = false;        // banners: on screen
    bool revenuePaid = false;  // banners: for the current load
    bool autoRefresh = false;
    Color background = Color::clear();
  };

  Plan& PlanOf(AdFormat format);
  AdInfo InfoOf(AdFormat format, const std::string& adUnitId);
  const AdCallbacks& CallbacksOf(AdFormat format) { return callbacks_[format]; }
  // Parses an outcome that is not the success word into an error; unknown names are logged.
  static AdError ErrorOf(const std::string& outcome, const char* what);
  void StartLoad(Unit& unit, const std::string& adUnitId);
  void PayBannerRevenue(const std::string& adUnitId);
  // Ends the full-screen ad on screen: reward (rewarded ads), then hidden.
  void Hide();
  void FailDisplay(AdFormat format, const std::string& adUnitId, AdErrorCode code);

  std::string sdkKey_;
  bool initializing_ = false;
  bool initialized_ = false;
  bool showing_ = false;
  bool closedEarly_ = false;  // the ad on screen hides without its reward
  AdFormat showingFormat_ = AdFormat::Interstitial;
  std::string showingUnit_;
  std::uint64_t shows_ = 0;  // counts shows, so the timed end of a closed one is dropped
  bool consentShowing_ = false;
  bool initializes_;
  double initializeDelay_;
  ConsentGeography geography_;
  double consentDelay_;
  std::string consentResult_;
  float adaptiveBannerHeight_;
  std::map<AdFormat, Plan> plans_;
  std::map<AdFormat, AdCallbacks> callbacks_;
  std::map<std::string, Unit> units_;
};

}  // namespace Engine
