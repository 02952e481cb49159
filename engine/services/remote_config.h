#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/config_value.h"
#include "engine/services/service_request.h"

namespace Engine {

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

// What the service knows of its last fetch; times are seconds of the run's unscaled time.
struct RemoteConfigInfo {
  FetchStatus lastFetchStatus = FetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  double fetchTime = 0.0;
  double throttledEndTime = 0.0;
};

// The remote-configuration service: defaults, fetching remote values (kept until activated),
// activation, and typed values. Completions come on the main thread in a later frame.
class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;

  // Keys in order, each with a number, a string or a bool.
  virtual std::shared_ptr<ServiceRequest> SetDefaults(const std::vector<std::pair<std::string, nlohmann::json>>& defaults) = 0;
  // Values fetched less than cacheAgeSeconds ago are kept without asking the server.
  virtual std::shared_ptr<ServiceRequest> Fetch(double cacheAgeSeconds) = 0;
  virtual std::shared_ptr<ServiceRequest> Activate() = 0;
  virtual const RemoteConfigInfo& info() const = 0;
  // The active remote value, else the default, else a static empty value.
  virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace Engine
