#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/math/color.h"
#include "engine/services/ad_types.h"

namespace Engine {

// The ad-mediation service: initialisation with a key, five formats, banners and medium
// rectangles placed on the screen, and the consent flow. Every callback comes on the main
// thread, from a later frame than the call that caused it.
class AdMediation {
 public:
  virtual ~AdMediation() = default;

  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void Initialize(std::function<void(const SdkConfiguration&)> onInitialized) = 0;
  virtual bool isInitialized() const = 0;
  // The configuration the service reported at initialisation; geography Unknown before it.
  virtual SdkConfiguration sdkConfiguration() const = 0;
  virtual void SetCallbacks(AdFormat format, AdCallbacks callbacks) = 0;

  // App-open, interstitial and rewarded ads.
  virtual void LoadAd(AdFormat format, const std::string& adUnitId) = 0;
  virtual bool IsAdReady(AdFormat format, const std::string& adUnitId) const = 0;
  virtual void ShowAd(AdFormat format, const std::string& adUnitId) = 0;

  // Banners and medium rectangles: made hidden at the bottom centre, loaded at once.
  virtual void CreateBanner(AdFormat format, const std::string& adUnitId) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
  virtual void StartBannerAutoRefresh(const std::string& adUnitId) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  virtual bool IsBannerShowing(const std::string& adUnitId) const = 0;
  // Density-independent height of an adaptive banner for a width (-1: the screen's width).
  virtual float GetAdaptiveBannerHeight(float width = -1.0f) const = 0;

  // Shows the consent form to an existing user; the callback gets the error, if any.
  virtual void ShowConsentFlow(std::function<void(const std::optional<AdError>&)> onCompleted) = 0;
};

}  // namespace Engine
