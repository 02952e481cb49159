#pragma once

#include <set>

#include "engine/services/service_settings.h"
#include "engine/services/simulation.h"
#include "engine/services/store_review.h"

namespace Engine {

// The review flow played on this machine, following its settings section: "requestDelay"
// (s, 0.5), "requests": outcomes in turn, "ok" or an error code name (["ok"]), "launchDelay"
// (s, 2), "launches": the same for launches (["ok"]). Launching a flow that no successful
// request gave, or one already launched, fails with "InvalidRequest".
class SimulatedStoreReview final : public StoreReview, private Simulation {
 public:
  explicit SimulatedStoreReview(const ServiceSettings& settings);

  std::shared_ptr<ReviewFlowRequest> RequestReviewFlow() override;
  std::shared_ptr<ServiceRequest> LaunchReviewFlow(int reviewInfo) override;

 private:
  double requestDelay_;
  double launchDelay_;
  Outcomes requests_;
  Outcomes launches_;
  int lastFlow_ = 0;
  std::set<int> flows_;  // given and not yet launched
};

}  // namespace Engine
