#pragma once

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/analytics.h"
#include "engine/services/service_settings.h"
#include "engine/services/simulation.h"

namespace Engine {

// Analytics written as JSON lines, one object per call, flushed per line, following its
// settings section: "dependencyStatus" ("Available" or an unavailable status name such as
// "UnavailableMissing"), "checkDelay" (s, 0.2), "file" (default "analytics.jsonl" in the
// data folder). Lines: {"time", "kind": "event", "name", "parameters": [{"name", "type":
// "string" | "int" | "double", "value"}]}, {"time", "kind": "user_id", "value"} and
// {"time", "kind": "user_property", "name", "value"}; time is unscaled seconds. Calls before
// a dependency check has passed are dropped with a warning, as the platform would refuse them.
class SimulatedAnalytics final : public Analytics, private Simulation {
 public:
  SimulatedAnalytics(const ServiceSettings& settings, const std::string& dataFolder);

  std::shared_ptr<ServiceRequest> CheckDependencies() override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;
  void SetUserId(const std::string& userId) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;

  const std::string& path() const { return path_; }

 private:
  bool Write(const std::string& what, nlohmann::ordered_json line);

  std::string status_;
  double checkDelay_;
  std::string path_;
  bool available_ = false;
  std::ofstream file_;
};

}  // namespace Engine
