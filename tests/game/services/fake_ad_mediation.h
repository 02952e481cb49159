/*
 * Stands in for the ad service in tests. Commands such as LoadAd and ShowAd become text lines in
 * calls, and the callbacks handed in are stored instead of run. No result ever comes back by
 * itself, so a test plays the service by calling initialized or a callback reached through Of. A
 * test also fills ready by hand, while shownBanners follows ShowBanner and HideBanner.
 */
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/services/ad_mediation.h"

namespace Testing {

// An ad-mediation service that does nothing by itself: it records every call as a line
// ("LoadAd INTER inter-id"), keeps the callbacks it was given, and the test answers for it.
class FakeAdMediation final : public Engine::AdMediation {
 public:
  void SetSdkKey(const std::string& key) override { Record("SetSdkKey " + key); }
  void Initialize(std::function<void(const Engine::SdkConfiguration&)> onInitialized) override {
    Record("Initialize");
    initialized = std::move(onInitialized);
  }
  // Stays false even after a test has run initialized, so the callback is the one sign of start-up
  // this fake gives.
  bool isInitialized() const override { return false; }
  Engine::SdkConfiguration sdkConfiguration() const override { return {}; }
  void SetCallbacks(Engine::AdFormat format, Engine::AdCallbacks c) override {
    Record("SetCallbacks " + Name(format));
    callbacks[format] = std::move(c);
  }
  void LoadAd(Engine::AdFormat format, const std::string& adUnitId) override {
    Record("LoadAd " + Name(format) + " " + adUnitId);
  }
  bool IsAdReady(Engine::AdFormat format, const std::string&) const override { return ready.contains(format); }
  void ShowAd(Engine::AdFormat format, const std::string& adUnitId) override {
    Record("ShowAd " + Name(format) + " " + adUnitId);
    // An ad is used up by showing it, so a test must insert the format again before a second one
    // is ready. ShowAd itself does not check ready.
    ready.erase(format);
  }
  void CreateBanner(Engine::AdFormat format, const std::string& adUnitId) override {
    Record("CreateBanner " + Name(format) + " " + adUnitId);
  }
  void SetBannerBackgroundColor(const std::string& adUnitId, Engine::Color color) override {
    // Only an exact match with opaque black is written as "black".
    Record("SetBannerBackgroundColor " + adUnitId + (color == Engine::Color(0, 0, 0, 1) ? " black" : " other"));
  }
  void StartBannerAutoRefresh(const std::string& adUnitId) override { Record("StartBannerAutoRefresh " + adUnitId); }
  // Banner visibility is kept as state and leaves no line in calls, so check it with
  // IsBannerShowing.
  void ShowBanner(const std::string& adUnitId) override { shownBanners.insert(adUnitId); }
  void HideBanner(const std::string& adUnitId) override { shownBanners.erase(adUnitId); }
  bool IsBannerShowing(const std::string& adUnitId) const override { return shownBanners.contains(adUnitId); }
  float GetAdaptiveBannerHeight(float) const override { return 50.0f; }
  // The callback is dropped, so code that waits for the consent answer goes on waiting.
  void ShowConsentFlow(std::function<void(const std::optional<Engine::AdError>&)>) override {}

  // The calls whose line starts with `prefix`.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    // Searching backwards from position 0 can match only at the start of the line, and an empty
    // prefix matches every call.
    for (const std::string& call : calls)
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    return found;
  }
  // Not const, because asking for a format that was never set inserts an entry with default
  // callbacks.
  const Engine::AdCallbacks& Of(Engine::AdFormat format) { return callbacks[format]; }
  static std::string Name(Engine::AdFormat format) { return std::string(Engine::AdFormatName(format)); }

  std::vector<std::string> calls;
  std::function<void(const Engine::SdkConfiguration&)> initialized;
  std::map<Engine::AdFormat, Engine::AdCallbacks> callbacks;
  std::set<Engine::AdFormat> ready;
  std::set<std::string> shownBanners;

 private:
  void Record(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace Testing
