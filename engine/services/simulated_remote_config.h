#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/services/remote_config.h"
#include "engine/services/service_settings.h"
#include "engine/services/simulation.h"

namespace Engine {

// Remote configuration whose server is a local JSON file of key to value, following its
// settings section: "serverFile" (none: the server has no values), "fetchDelay" (s, 1),
// "fetches": outcomes in turn, "success", "error", "throttled", "pending" or "cancelled"
// (["success"]), "throttleSeconds" (3600). A server file that is missing or not a JSON object
// makes a successful fetch fail with the reason error, logged.
class SimulatedRemoteConfig final : public RemoteConfig, private Simulation {
 public:
  explicit SimulatedRemoteConfig(const ServiceSettings& settings);

  std::shared_ptr<ServiceRequest> SetDefaults(const std::vector<std::pair<std::string, nlohmann::json>>& defaults) override;
  std::shared_ptr<ServiceRequest> Fetch(double cacheAgeSeconds) override;
  std::shared_ptr<ServiceRequest> Activate() override;
  const RemoteConfigInfo& info() const override { return info_; }
  ConfigValue GetValue(const std::string& key) const override;

 private:
  void FinishFetch(const std::shared_ptr<ServiceRequest>& request, const std::string& outcome);
  std::optional<std::map<std::string, std::string>> ReadServer() const;

  std::string serverFile_;
  double fetchDelay_;
  double throttleSeconds_;
  Outcomes fetches_;
  RemoteConfigInfo info_;
  std::optional<double> lastSuccess_;
  std::map<std::string, std::string> defaults_;
  std::optional<std::map<std::string, std::string>> fetched_;  // waiting for activation
  std::map<std::string, std::string> active_;
};

}  // namespace Engine
