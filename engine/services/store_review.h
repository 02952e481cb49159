#pragma once

#include <memory>

#include "engine/services/service_request.h"

namespace Engine {

// A request for the store's review flow; on success it holds the flow to launch.
class ReviewFlowRequest final : public ServiceRequest {
 public:
  int reviewInfo = 0;
};

// The store's in-app review: a request for a review flow, then its launch over the game.
// Each completes on the main thread, succeeded or failed with the name of an error code
// ("PlayStoreNotFound", "ErrorRequestingFlow", "ErrorLaunchingFlow", "InvalidRequest", ...).
class StoreReview {
 public:
  virtual ~StoreReview() = default;
  virtual std::shared_ptr<ReviewFlowRequest> RequestReviewFlow() = 0;
  virtual std::shared_ptr<ServiceRequest> LaunchReviewFlow(int reviewInfo) = 0;
};

}  // namespace Engine
