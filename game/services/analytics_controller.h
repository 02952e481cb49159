#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/analytics.h"
#include "engine/services/service_request.h"
#include "game/core/finish_level.h"
#include "game/core/singleton_component.h"
#include "game/core/start_level.h"
#include "game/services/ad_result.h"

namespace Korvo {

// Starts the outside services' platform (its dependency check, then remote configuration and the
// user id) and turns the game's level and ad events into analytics events. Until the check has
// passed every operation does nothing, not even a log line.
class AnalyticsController : public SingletonComponent<AnalyticsController> {
 public:
  void InitRemoteConfig();
  // Nothing waits for remote configuration.
  void OnRemoteConfigFetched(bool /*result*/) {}
  void SetUserId(const std::string& userId);
  void SetUserProperty(const std::string& key, const std::string& value);

  void LogEventLevelStarted(const StartLevel& startLevel);
  void LogEventLevelCompleted(const FinishLevel& finishLevel);
  void LogAdRevenue(const Ads::AdResult& adResult);
  void LogLoadAdsSuccess(const Ads::AdResult& adResult);
  void LogLoadAdsFailed(const Ads::AdResult& adResult);
  void LogShowAdsSuccess(const Ads::AdResult& adResult);
  void LogShowAdsFailed(const Ads::AdResult& adResult);
  void LogResource(int amount, const std::string& reason);
  void LogButtonClick(const std::string& buttonName, const std::string& screen, const std::string& source);

  bool isReady() const { return _isReady; }

 protected:
  void Start() override;

 private:
  void OnDependencyChecked(const Engine::ServiceRequest& check);
  // Sends the event, then writes its warning line; nothing before the check has passed.
  void Send(const std::string& name, const std::vector<Engine::AnalyticsParameter>& parameters,
            const std::string& logLine) const;
  // The "ad_load" and "ad_show" events: success, or failure with its reason.
  void SendAdOutcome(const char* event, const char* operation, const Ads::AdResult& adResult, bool success) const;

  bool _isReady = false;
  std::shared_ptr<Engine::ServiceRequest> _dependencyCheck;
};

}  // namespace Korvo
