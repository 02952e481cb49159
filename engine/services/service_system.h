#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/system.h"

namespace Engine {

class AdMediation;
class Analytics;
class RemoteConfig;
class Runtime;
class StoreReview;

// Runs the outside services' callbacks on the main thread through the frame loop, and owns
// the services themselves. A callback is scheduled with a delay in unscaled seconds and runs
// in the task phase of the first later frame whose unscaled time reaches it: never in the
// frame that scheduled it. Due callbacks run in order of their time, then of scheduling.
//
// Each service is an interface; unless one is installed, a simulation is made on first use
// from its section of the settings ("ads", "remoteConfig", "analytics", "storeReview").
class ServiceSystem final : public System {
 public:
  explicit ServiceSystem(Runtime& runtime);
  ~ServiceSystem() override;
  static ServiceSystem& Current();

  void Schedule(double delaySeconds, std::function<void()> callback);
  std::size_t pendingCallbacks() const { return queue_.size(); }

  // WEBSWING_SERVICE_SETTINGS names the file read when the system is made; a missing or
  // malformed file is logged and every simulation keeps its defaults (all succeed).
  void LoadSettings(const std::string& path);
  void SetSettings(nlohmann::json settings);
  const nlohmann::json& settings() const { return settings_; }

  AdMediation& ads();
  RemoteConfig& remoteConfig();
  Analytics& analytics();
  StoreReview& storeReview();
  void SetAds(std::unique_ptr<AdMediation> service);
  void SetRemoteConfig(std::unique_ptr<RemoteConfig> service);
  void SetAnalytics(std::unique_ptr<Analytics> service);
  void SetStoreReview(std::unique_ptr<StoreReview> service);

  void OnTasks() override;

 private:
  struct Pending {
    double due;
    std::uint64_t order;
    int frame;  // the frame that scheduled it
    std::function<void()> callback;
  };
  const nlohmann::json& Section(const char* name) const;

  Runtime& runtime_;
  std::vector<Pending> queue_;
  // The earliest due time in the queue: before it no frame has anything to call.
  double firstDue_ = std::numeric_limits<double>::infinity();
  std::uint64_t nextOrder_ = 0;
  nlohmann::json settings_ = nlohmann::json::object();
  std::unique_ptr<AdMediation> ads_;
  std::unique_ptr<RemoteConfig> remoteConfig_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<StoreReview> storeReview_;
};

}  // namespace Engine
