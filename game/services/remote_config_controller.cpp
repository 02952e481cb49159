/*
 * Fetches remote settings and writes them into the ad configuration, two level settings and a list
 * of levels. Initialize registers the values held now as defaults and starts the fetch;
 * FetchComplete then activates a successful fetch, and ReflectProperties copies the values over.
 * FetchCompleted is called with true after that copy, or with false when the fetch did not
 * succeed, so its owner has to set it before calling Initialize. A numeric value that cannot be
 * read leaves the held one in place.
 */
#include "game/services/remote_config_controller.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/services/remote_config.h"
#include "engine/services/service_system.h"
#include "game/core/number_text.h"

namespace Korvo {
namespace {

const Engine::Declaration<RemoteConfigController> declaration =
    Engine::Declaration<RemoteConfigController>("RemoteConfigController")
        .Field("dontDestroyOnLoad", &RemoteConfigController::dontDestroyOnLoad)
        .Field("adConfig", &RemoteConfigController::adConfig)
        .Field("remoteConfig_MinLevelShowAds", &RemoteConfigController::remoteConfig_MinLevelShowAds)
        .Field("remoteConfig_MinLevelShowCrossPromotionVideo",
               &RemoteConfigController::remoteConfig_MinLevelShowCrossPromotionVideo)
        .Field("remoteConfig_ShowRateLevels", &RemoteConfigController::remoteConfig_ShowRateLevels);

Engine::RemoteConfig& Service() { return Engine::ServiceSystem::Current().remoteConfig(); }

std::string Frame() { return std::to_string(Engine::Time::frameCount()); }

// A whole number kept to its low 32 bits, as the remote values are.
int Truncate32(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// Accepts a text only if all of it is one number: "12.5" passes, while "12s", " 12" and an empty
// text give nullopt. std::from_chars ignores the locale, so the decimal sign is always a point. It
// also reads "inf" and "nan", which is why ReflectInterval tests for a finite value.
std::optional<double> ReadReal(const std::string& text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

// Writes the form that ParseRateLevels reads: {3, 7, 12} becomes "3|7|12", and an empty list
// becomes an empty text.
std::string RemoteConfigController::RateLevelsText(const std::vector<int>& levels) {
  std::string text;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (i > 0) text += '|';
    text += std::to_string(levels[i]);
  }
  return text;
}

// Splits at each bar and keeps the pieces that are whole numbers in full, in their order and with
// duplicates. "5|x||12" gives {5, 12}: "x" and the empty piece are skipped, as is a number too
// large for 32 bits.
std::vector<int> RemoteConfigController::ParseRateLevels(const std::string& text) {
  std::vector<int> levels;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = text.find('|', start);
    // The last piece has no bar after it and runs to the end of the text. After a trailing bar,
    // start equals the text's size, which substr accepts and answers with an empty piece.
    const std::string piece = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    std::int32_t level = 0;
    const char* end = piece.data() + piece.size();
    if (const auto [ptr, error] = std::from_chars(piece.data(), end, level); error == std::errc() && ptr == end)
      levels.push_back(level);
    if (bar == std::string::npos) return levels;
    start = bar + 1;
  }
}

void RemoteConfigController::Initialize() {
  // Without an AdConfig the default comes from a freshly built one, so the key still has a default
  // value.
  const float interval = adConfig ? adConfig->intervalBetweenAds : Ads::AdConfig().intervalBetweenAds;
  const std::vector<int> rateLevels = remoteConfig_ShowRateLevels ? remoteConfig_ShowRateLevels->items() : std::vector<int>{};
  // Set before the fetch, so that a key the remote side leaves out has the game's own value to
  // fall back on.
  Service().SetDefaults({{IntervalKey, interval},
                         {MinLevelShowAdKey, remoteConfig_MinLevelShowAds.value()},
                         {MinLevelShowCrossPromotionVideoKey, remoteConfig_MinLevelShowCrossPromotionVideo.value()},
                         {ShowRateLevelDataKey, RateLevelsText(rateLevels)}});
  Engine::Debug::Log("RemoteConfig configured and ready!");
  FetchDataAsync();
}

void RemoteConfigController::FetchDataAsync() {
  Engine::Debug::Log("Fetching data...");
  // Kept in a member so that the raw pointer captured below stays valid until the callback runs.
  _fetch = Service().Fetch(0.0);
  const Engine::Ref<RemoteConfigController> self(this);
  const Engine::ServiceRequest* fetch = _fetch.get();
  _fetch->OnCompleted([self, fetch] {
    if (self) self->FetchComplete(*fetch);
  });
}

void RemoteConfigController::FetchComplete(const Engine::ServiceRequest& fetchTask) {
  // These branches only write to the log; what happens next is decided by the service's fetch
  // status below.
  if (fetchTask.isCanceled()) {
    Engine::Debug::Log("Fetch canceled.");
  } else if (fetchTask.isFaulted()) {
    Engine::Debug::Log("Fetch encountered an error.");
  } else {
    Engine::Debug::Log("Fetch completed successfully!");
  }
  const Engine::RemoteConfigInfo& info = Service().info();
  switch (info.lastFetchStatus) {
    case Engine::FetchStatus::Success: {
      const Engine::Ref<RemoteConfigController> self(this);
      // Fetched values are applied only after activation, so the success path returns here and
      // leaves the report to this callback.
      Service().Activate()->OnCompleted([self] {
        if (!self) return;
        Engine::Debug::Log("Remote data loaded and ready (last fetch time " + NumberText(Service().info().fetchTime) +
                           ")." + Frame());
        self->ReflectProperties();
        // Tested again because ReflectProperties hands values to other objects, and FetchCompleted
        // may not be set. It runs last, so its receiver sees the new values.
        if (self && self->FetchCompleted) self->FetchCompleted(true);
      });
      return;
    }
    case Engine::FetchStatus::Failure:
      if (info.lastFetchFailureReason == Engine::FetchFailureReason::Throttled) {
        Engine::Debug::Log("Fetch throttled until " + NumberText(info.throttledEndTime) + Frame());
      } else {
        Engine::Debug::Log("Fetch failed for unknown reason" + Frame());
      }
      break;
    case Engine::FetchStatus::Pending: Engine::Debug::Log("Latest Fetch call still pending." + Frame()); break;
  }
  // Reached by the failed and the pending status; success has already returned above.
  if (FetchCompleted) FetchCompleted(false);
}

// Checks that the value's text is a number but returns the ConfigValue itself, so that the caller
// can read it as a real or as a whole number. The held text serves only the warning, which tells
// what stays in force.
std::optional<Engine::ConfigValue> RemoteConfigController::NumericValue(const char* key, const std::string& held) {
  Engine::ConfigValue value = Service().GetValue(key);
  if (ReadReal(value.StringValue())) return value;
  Engine::Debug::LogWarning("RemoteConfigController: " + std::string(key) + " \"" + value.StringValue() +
                            "\" is not a number; it stays " + held);
  return std::nullopt;
}

void RemoteConfigController::ReflectInterval() {
  if (!adConfig) {
    Engine::Debug::LogError("RemoteConfigController: no AdConfig; the remote interval is not applied");
    return;
  }
  // Taken before any change, so that both warnings name the value that stays.
  const std::string held = NumberText(adConfig->intervalBetweenAds);
  const std::optional<Engine::ConfigValue> value = NumericValue(IntervalKey, held);
  if (!value) return;
  const float interval = static_cast<float>(value->DoubleValue());
  // Zero is allowed. Negative values are refused, as are the infinite and not-a-number values that
  // the text check lets through.
  if (!std::isfinite(interval) || interval < 0.0f) {
    Engine::Debug::LogWarning("RemoteConfigController: " + std::string(IntervalKey) + " " + value->StringValue() +
                              " is not a finite number of seconds of 0 or more; it stays " + held);
    return;
  }
  // Written into the AdConfig object itself, so an AdsManager that uses the same object reads the
  // new interval when it starts its next block.
  adConfig->intervalBetweenAds = interval;
}

void RemoteConfigController::ReflectLevel(const char* key, Engine::IntReference& level) {
  // Values beyond 32 bits wrap around: 4294967301, which is 2^32 + 5, is stored as 5.
  if (const auto value = NumericValue(key, std::to_string(level.value()))) level.SetValue(Truncate32(value->LongValue()));
}

void RemoteConfigController::ReflectProperties() {
  // The numbers are applied first, so the log lines below show the values now in force, whether
  // new or kept. The list of levels is logged as the text received, before it is parsed.
  ReflectInterval();
  ReflectLevel(MinLevelShowAdKey, remoteConfig_MinLevelShowAds);
  ReflectLevel(MinLevelShowCrossPromotionVideoKey, remoteConfig_MinLevelShowCrossPromotionVideo);
  const std::string rateLevels = Service().GetValue(ShowRateLevelDataKey).StringValue();
  Engine::Debug::LogWarning("RemoteConfigController: minLevelShowAd=" +
                            std::to_string(remoteConfig_MinLevelShowAds.value()));
  Engine::Debug::LogWarning("RemoteConfigController: minLevelShowCrossPromotionVideo=" +
                            std::to_string(remoteConfig_MinLevelShowCrossPromotionVideo.value()));
  Engine::Debug::LogWarning("RemoteConfigController: interstitialAd_Interval=" +
                            (adConfig ? NumberText(adConfig->intervalBetweenAds) : std::string()));
  Engine::Debug::LogWarning("RemoteConfigController: showRateLevelData=" + rateLevels);
  // Replaces the whole list. Unlike the numbers, nothing is kept back here: a text without a
  // readable number empties it.
  if (remoteConfig_ShowRateLevels) remoteConfig_ShowRateLevels->SetItems(ParseRateLevels(rateLevels));
}

}  // namespace Korvo
