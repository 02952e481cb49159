/*
 * Plays a remote configuration service whose server is a local JSON file. Fetch picks an outcome
 * and FinishFetch applies it after the delay; a successful one puts the server's values in
 * fetched_, where GetValue does not see them. Activate moves them to active_, which GetValue
 * searches before the defaults. Values are held as text throughout.
 */
#include "engine/services/simulated_remote_config.h"

#include "engine/core/runtime.h"
#include "engine/diagnostics/debug.h"
#include "engine/platform/file_io.h"

namespace Engine {
namespace {

double Now() { return Runtime::Current().time().unscaledTime; }

// The text a value is kept as: strings as they are, numbers and bools as JSON writes them.
std::optional<std::string> TextOf(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number() || value.is_boolean()) return value.dump();
  // Null, arrays and objects have no text form here; the callers log and skip them.
  return std::nullopt;
}

}  // namespace

SimulatedRemoteConfig::SimulatedRemoteConfig(const ServiceSettings& settings)
    : serverFile_(settings.String("serverFile", "")),
      fetchDelay_(settings.Number("fetchDelay", 1.0)),
      throttleSeconds_(settings.Number("throttleSeconds", 3600.0)),
      fetches_(settings.StringList("fetches", {"success"})) {}

std::shared_ptr<ServiceRequest> SimulatedRemoteConfig::SetDefaults(
    const std::vector<std::pair<std::string, nlohmann::json>>& defaults) {
  // The new defaults replace the old set as a whole, and GetValue sees them before the request
  // completes.
  defaults_.clear();
  for (const auto& [key, value] : defaults) {
    if (const auto text = TextOf(value)) {
      defaults_[key] = *text;
    } else {
      Debug::LogError("Remote configuration default " + key + " is not a number, string or bool; skipped");
    }
  }
  auto request = std::make_shared<ServiceRequest>();
  Later(0.0, [request] { request->Succeed(); });
  return request;
}

std::shared_ptr<ServiceRequest> SimulatedRemoteConfig::Fetch(double cacheAgeSeconds) {
  auto request = std::make_shared<ServiceRequest>();
  // After a success at 100 s with a cache age of 60, a fetch at 150 s is cached and one at 160 s
  // is not. An age of zero or less forces a real fetch. A cached fetch takes no outcome from the
  // list.
  const bool cached = cacheAgeSeconds > 0.0 && lastSuccess_ && Now() - *lastSuccess_ < cacheAgeSeconds;
  const std::string outcome = cached ? std::string("cached") : fetches_.Next();
  info_.lastFetchStatus = FetchStatus::Pending;
  Later(fetchDelay_, [this, request, outcome] { FinishFetch(request, outcome); });
  return request;
}

void SimulatedRemoteConfig::FinishFetch(const std::shared_ptr<ServiceRequest>& request, const std::string& outcome) {
  const auto fail = [&](FetchFailureReason reason, const char* name) {
    info_.lastFetchStatus = FetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
    request->Fail(name);
  };
  if (outcome == "cached") {
    info_.lastFetchStatus = FetchStatus::Success;
    request->Succeed();
  } else if (outcome == "success") {
    auto values = ReadServer();
    // On failure the values fetched or activated earlier stay as they are, and so does
    // lastSuccess_.
    if (!values) return fail(FetchFailureReason::Error, "error");
    fetched_ = std::move(values);
    // The throttle end time is carried over, since a success rebuilds the whole record.
    info_ = RemoteConfigInfo{FetchStatus::Success, FetchFailureReason::None, Now(), info_.throttledEndTime};
    lastSuccess_ = info_.fetchTime;
    request->Succeed();
  } else if (outcome == "throttled") {
    // Throttled at 10 s with the default 3600 s, this reports 3610.
    info_.throttledEndTime = Now() + throttleSeconds_;
    fail(FetchFailureReason::Throttled, "throttled");
  } else if (outcome == "pending") {
    request->Succeed();  // the task ends while the service still reports the fetch pending
  } else if (outcome == "cancelled") {
    request->Cancel();
  } else {
    if (outcome != "error") Debug::LogError("Remote configuration settings: unknown fetch outcome '" + outcome + "'; taken as error");
    fail(FetchFailureReason::Error, "error");
  }
}

std::optional<std::map<std::string, std::string>> SimulatedRemoteConfig::ReadServer() const {
  std::map<std::string, std::string> values;
  // Without a server file the fetch succeeds with an empty set; activating it removes the remote
  // values, and GetValue falls back to the defaults.
  if (serverFile_.empty()) return values;
  const auto bytes = FileIo::Read(serverFile_);
  // Parsing runs without exceptions: malformed text gives a discarded value and an unreadable file
  // a null one, so the single object check below catches both.
  const nlohmann::json parsed = bytes ? nlohmann::json::parse(*bytes, nullptr, false) : nlohmann::json();
  if (!parsed.is_object()) {
    Debug::LogError("Remote configuration server file " + serverFile_ +
                    (bytes ? " does not hold a JSON object" : " could not be read") + "; the fetch fails");
    return std::nullopt;
  }
  for (const auto& [key, value] : parsed.items()) {
    if (const auto text = TextOf(value)) {
      values[key] = *text;
    } else {
      Debug::LogError("Remote configuration server value " + key + " is not a number, string or bool; skipped");
    }
  }
  return values;
}

std::shared_ptr<ServiceRequest> SimulatedRemoteConfig::Activate() {
  auto request = std::make_shared<ServiceRequest>();
  Later(0.0, [this, request] {
    // The fetched set replaces the active one whole, so a key missing from it falls back to its
    // default. fetched_ is emptied, so a second Activate without a new fetch changes nothing and
    // still succeeds.
    if (fetched_) active_ = *std::exchange(fetched_, std::nullopt);
    request->Succeed();
  });
  return request;
}

ConfigValue SimulatedRemoteConfig::GetValue(const std::string& key) const {
  if (const auto it = active_.find(key); it != active_.end()) return ConfigValue(it->second, ConfigValueSource::Remote);
  if (const auto it = defaults_.find(key); it != defaults_.end()) return ConfigValue(it->second, ConfigValueSource::Default);
  // A key found in neither map gives a default-constructed value, not an error.
  return ConfigValue();
}

}  // namespace Engine
