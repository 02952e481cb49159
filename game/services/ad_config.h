#pragma once

#include <string>

namespace Korvo::Ads {

// The ad settings of a build: the unit id of each format, the service key, how many failed
// loads in a row are retried, and the pause between full-screen ads (remote configuration
// overrides it).
struct AdConfig {
  std::string appOpenId;
  std::string bannerId;
  std::string interstitialId;
  std::string rewardedAdId;
  std::string mrecAdId;
  std::string sdkKey;
  int maxRetryCount = 999999;
  float intervalBetweenAds = 30.0f;
};

}  // namespace Korvo::Ads
