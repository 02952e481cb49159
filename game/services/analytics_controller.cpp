/*
 * Starts the analytics service and turns game and ad events into named analytics events with
 * parameters. Start requests the dependency check; when it succeeds, OnDependencyChecked sets
 * _isReady, starts remote configuration and sends the user id. The public log methods only build a
 * name, a parameter list and a log line, and all of them end in Send, which is the one place where
 * events are held back or passed on. Load and show outcomes share SendAdOutcome on the way.
 */
#include "game/services/analytics_controller.h"

#include <cstdint>
#include <cstdlib>

#include "engine/core/ref.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/platform/device.h"
#include "engine/services/service_system.h"
#include "game/core/number_text.h"
#include "game/services/remote_config_controller.h"

namespace Korvo {
namespace {

// Lists the handlers for level and ad events. LogResource, LogButtonClick and the two user setters
// are not in this table.
const Engine::Declaration<AnalyticsController> declaration =
    Engine::Declaration<AnalyticsController>("AnalyticsController")
        .Field("dontDestroyOnLoad", &AnalyticsController::dontDestroyOnLoad)
        .Method("LogEventLevelStarted", &AnalyticsController::LogEventLevelStarted)
        .Method("LogEventLevelCompleted", &AnalyticsController::LogEventLevelCompleted)
        .Method("LogAdRevenue", &AnalyticsController::LogAdRevenue)
        .Method("LogLoadAdsSuccess", &AnalyticsController::LogLoadAdsSuccess)
        .Method("LogLoadAdsFailed", &AnalyticsController::LogLoadAdsFailed)
        .Method("LogShowAdsSuccess", &AnalyticsController::LogShowAdsSuccess)
        .Method("LogShowAdsFailed", &AnalyticsController::LogShowAdsFailed);

Engine::Analytics& Service() { return Engine::ServiceSystem::Current().analytics(); }

// Takes the value by copy and moves it on, so a literal or a temporary costs no second copy.
Engine::AnalyticsParameter Text(const char* name, std::string value) { return {name, std::move(value)}; }
// The 64-bit argument type makes every whole number reach the parameter as the same type, whatever
// integer the caller has.
Engine::AnalyticsParameter Whole(const char* name, std::int64_t value) { return {name, value}; }

}  // namespace

void AnalyticsController::Start() {
  // Kept in a member because the callback below holds only a raw pointer to the request, which has
  // to stay alive until the check has finished.
  _dependencyCheck = Service().CheckDependencies();
  const Engine::Ref<AnalyticsController> self(this);
  const Engine::ServiceRequest* check = _dependencyCheck.get();
  _dependencyCheck->OnCompleted([self, check] {
    // The reference is tested before the request is touched: the raw pointer is good only as long
    // as this object holds the request.
    if (self) self->OnDependencyChecked(*check);
  });
}

void AnalyticsController::OnDependencyChecked(const Engine::ServiceRequest& check) {
  if (check.succeeded()) {
    // Must come before InitRemoteConfig, whose call to SetUserId does nothing while the flag is
    // false.
    _isReady = true;
    InitRemoteConfig();
    return;
  }
  Engine::Debug::LogError("AnalyticsController: could not resolve all the services' dependencies: " +
                          (check.error().empty() ? std::string("Cancelled") : check.error()));
}

void AnalyticsController::InitRemoteConfig() {
  // Without a RemoteConfigController, remote configuration is skipped, but the user id is still
  // sent.
  if (RemoteConfigController* remote = RemoteConfigController::Instance()) {
    const Engine::Ref<AnalyticsController> self(this);
    // Assigned before Initialize, so that the handler is in place however soon the fetch
    // completes. The assignment replaces any handler set earlier.
    remote->FetchCompleted = [self](bool result) {
      if (self) self->OnRemoteConfigFetched(result);
    };
    remote->Initialize();
  }
  // Does not wait for the fetch that was just started.
  SetUserId(Engine::Device::uniqueIdentifier());
}

void AnalyticsController::SetUserId(const std::string& userId) {
  if (_isReady) Service().SetUserId(userId);
}

void AnalyticsController::SetUserProperty(const std::string& key, const std::string& value) {
  if (_isReady) Service().SetUserProperty(key, value);
}

void AnalyticsController::Send(const std::string& name, const std::vector<Engine::AnalyticsParameter>& parameters,
                               const std::string& logLine) const {
  // Events that arrive before the check has passed are dropped, not queued, so they are not sent
  // later either. Callers have already built the parameters and the line by then.
  if (!_isReady) return;
  Service().LogEvent(name, parameters);
  Engine::Debug::LogWarning(logLine);
}

void AnalyticsController::LogEventLevelStarted(const StartLevel& startLevel) {
  Send("level_start", {Whole("level", startLevel.levelId)},
       "LogEventLevelStarted: level=" + std::to_string(startLevel.levelId));
}

void AnalyticsController::LogEventLevelCompleted(const FinishLevel& finishLevel) {
  // Chosen once, so that the parameter and the log line cannot disagree.
  const char* result = finishLevel.isWin ? "win" : "lose";
  Send("level_finish",
       {Whole("level", finishLevel.levelId), Whole("duration", finishLevel.timePlayed), Text("result", result)},
       "LogEventLevelCompleted: level=" + std::to_string(finishLevel.levelId) +
           ", duration=" + std::to_string(finishLevel.timePlayed) + ", result=" + result);
}

// The currency is fixed, and the revenue goes out as a double under "value". A result without a
// placement sends an empty position. The log line starts with LogEventAdsRevenue, not with the
// method's name, which matters when searching the log.
void AnalyticsController::LogAdRevenue(const Ads::AdResult& adResult) {
  Send("ad_paid",
       {Text("position", adResult.placement), Text("ad_unit", adResult.adUnitId), Text("ad_format", adResult.adFormat),
        Text("ad_network", adResult.networkName), Text("currency", "usd"),
        Engine::AnalyticsParameter{"value", static_cast<double>(adResult.revenue)}},
       "LogEventAdsRevenue: position=" + adResult.placement + ", ad_unit=" + adResult.adUnitId +
           ", ad_format=" + adResult.adFormat + ", ad_network=" + adResult.networkName +
           ", value=" + NumberText(adResult.revenue));
}

// The event name tells loads from shows, while operation only labels the log line. Both outcomes
// therefore share one event and differ in "result": a failed load is "ad_load" with "failed".
void AnalyticsController::SendAdOutcome(const char* event, const char* operation, const Ads::AdResult& adResult,
                                        bool success) const {
  std::vector<Engine::AnalyticsParameter> parameters = {Text("ad_type", adResult.adFormat),
                                                         Text("ad_unit_id", adResult.adUnitId),
                                                         Text("position", adResult.placement),
                                                         Text("result", success ? "success" : "failed")};
  std::string line = std::string(operation) + ": adType=" + adResult.adFormat + ", adUnitId=" + adResult.adUnitId +
                     ", position=" + adResult.placement;
  // Only failures carry a "reason" parameter. It joins code and message with a space, so code
  // "RewardNotReceived" and message "closed" give "RewardNotReceived closed"; with both empty it
  // is a single space.
  if (!success) {
    const std::string reason = adResult.errorCode + " " + adResult.errorMessage;
    parameters.push_back(Text("reason", reason));
    line += ", reason=" + reason;
  }
  Send(event, parameters, line);
}

void AnalyticsController::LogLoadAdsSuccess(const Ads::AdResult& adResult) {
  SendAdOutcome("ad_load", "LogLoadAdsSuccess", adResult, true);
}

void AnalyticsController::LogLoadAdsFailed(const Ads::AdResult& adResult) {
  SendAdOutcome("ad_load", "LogLoadAdsFailed", adResult, false);
}

void AnalyticsController::LogShowAdsSuccess(const Ads::AdResult& adResult) {
  SendAdOutcome("ad_show", "LogShowAdsSuccess", adResult, true);
}

void AnalyticsController::LogShowAdsFailed(const Ads::AdResult& adResult) {
  SendAdOutcome("ad_show", "LogShowAdsFailed", adResult, false);
}

// The sign goes into the event name and the parameter carries the magnitude: -5 sends
// "currency_lose" with amount 5, while 5 sends "currency_gain" with amount 5. Zero counts as a
// gain of 0. The log line keeps the signed amount.
void AnalyticsController::LogResource(int amount, const std::string& reason) {
  // The magnitude in a wider type: the lowest int has no positive counterpart in int.
  const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(amount));
  Send(std::string("currency_") + (amount < 0 ? "lose" : "gain"),
       {Whole("amount", magnitude), Text("name", "coin"), Text("reason", reason)},
       "LogResource: amount=" + std::to_string(amount) + ", reason=" + reason);
}

void AnalyticsController::LogButtonClick(const std::string& buttonName, const std::string& screen,
                                         const std::string& source) {
  Send("btn_click", {Text("name", buttonName), Text("screen", screen), Text("source", source)},
       "LogButtonClick: name=" + buttonName + ", screen=" + screen + ", source=" + source);
}

}  // namespace Korvo
