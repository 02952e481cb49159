#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class AdFormat { AppOpen, Banner, Mrec, Interstitial, Rewarded };

// The mediation service's own name of a format: "APPOPEN", "BANNER", "MREC", "INTER", "REWARDED".
std::string_view AdFormatName(AdFormat format);

enum class AdErrorCode {
  Unspecified,
  NoFill,
  AdLoadFailed,
  AdDisplayFailed,
  NetworkError,
  NetworkTimeout,
  NoNetwork,
  FullscreenAdAlreadyShowing,
  FullscreenAdNotReady,
  SdkNotInitialized,
  FormUnavailable,
  FormAlreadyShowing,
};

std::string_view AdErrorCodeName(AdErrorCode code);
std::optional<AdErrorCode> ParseAdErrorCode(std::string_view name);

// Where the user is, as the service's configuration tells it, for the consent flow.
enum class ConsentGeography { Unknown, Gdpr, Other };

struct AdInfo {
  std::string adUnitId;
  std::string formatName;
  std::string networkName;
  double revenue = 0.0;
};

struct AdError {
  AdErrorCode code = AdErrorCode::Unspecified;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

struct SdkConfiguration {
  ConsentGeography consentGeography = ConsentGeography::Unknown;
};

// The callbacks of one format; any may be empty. Each gets the unit id first.
struct AdCallbacks {
  std::function<void(const std::string&, const AdInfo&)> onLoaded;
  std::function<void(const std::string&, const AdError&)> onLoadFailed;
  std::function<void(const std::string&, const AdInfo&)> onDisplayed;
  std::function<void(const std::string&, const AdInfo&)> onHidden;
  std::function<void(const std::string&, const AdError&, const AdInfo&)> onDisplayFailed;
  std::function<void(const std::string&, const AdReward&, const AdInfo&)> onRewardReceived;
  std::function<void(const std::string&, const AdInfo&)> onRevenuePaid;
};

}  // namespace Engine
