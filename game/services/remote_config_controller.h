#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/collection.h"
#include "engine/events/reference.h"
#include "engine/services/config_value.h"
#include "engine/services/service_request.h"
#include "game/core/singleton_component.h"
#include "game/services/ad_config.h"

namespace Korvo {

// Remote tuning: registers the values the game holds as the remote defaults, fetches the remote
// values once and, after their activation, writes them into the ad settings and the three shared
// remote variables. Nothing waits for it; the game runs on the values it holds meanwhile.
class RemoteConfigController : public SingletonComponent<RemoteConfigController> {
 public:
  static constexpr const char* IntervalKey = "interstitialAd_Interval";
  static constexpr const char* MinLevelShowAdKey = "minLevelShowAd";
  static constexpr const char* MinLevelShowCrossPromotionVideoKey = "minLevelShowCrossPromotionVideo";
  static constexpr const char* ShowRateLevelDataKey = "showRateLevelData";

  // Told true after a successful fetch and its activation, false otherwise; may be empty.
  std::function<void(bool)> FetchCompleted;
  Ads::AdConfig* adConfig = nullptr;
  Engine::IntReference remoteConfig_MinLevelShowAds;
  Engine::IntReference remoteConfig_MinLevelShowCrossPromotionVideo;
  Engine::IntCollection* remoteConfig_ShowRateLevels = nullptr;

  // Registers the defaults and fetches.
  void Initialize();
  void FetchDataAsync();
  void FetchComplete(const Engine::ServiceRequest& fetchTask);
  // Writes the active remote values into the ad settings and the shared variables.
  void ReflectProperties();

  // The levels joined by "|": [5, 15] gives "5|15".
  static std::string RateLevelsText(const std::vector<int>& levels);
  // Each piece between "|" that reads as a 32-bit whole number, in order; the others skipped.
  static std::vector<int> ParseRateLevels(const std::string& text);

 private:
  // The value of a numeric key, or nothing with a warning when its text is not a number
  // (`held` names the value kept).
  static std::optional<Engine::ConfigValue> NumericValue(const char* key, const std::string& held);
  // A value that is not a finite number of 0 or more is not taken.
  void ReflectInterval();
  // Whole numbers keep their low 32 bits.
  static void ReflectLevel(const char* key, Engine::IntReference& level);
  std::shared_ptr<Engine::ServiceRequest> _fetch;
};

}  // namespace Korvo
