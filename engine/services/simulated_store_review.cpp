/*
 * Plays review flows from scripted outcomes: a successful request hands out a fresh flow number,
 * which a launch then uses up. Outcomes are drawn when the call is made, while results arrive
 * later through Later().
 */
#include "engine/services/simulated_store_review.h"

namespace Engine {
namespace {
constexpr const char* kOk = "ok";
}  // namespace

SimulatedStoreReview::SimulatedStoreReview(const ServiceSettings& settings)
    : requestDelay_(settings.Number("requestDelay", 0.5)),
      launchDelay_(settings.Number("launchDelay", 2.0)),
      requests_(settings.StringList("requests", {kOk})),
      launches_(settings.StringList("launches", {kOk})) {}

std::shared_ptr<ReviewFlowRequest> SimulatedStoreReview::RequestReviewFlow() {
  auto request = std::make_shared<ReviewFlowRequest>();
  const std::string outcome = requests_.Next();
  Later(requestDelay_, [this, request, outcome] {
    if (outcome != kOk) return request->Fail(outcome);
    // Numbers start at 1, so a request's initial 0 launches nothing.
    request->reviewInfo = ++lastFlow_;
    flows_.insert(lastFlow_);
    request->Succeed();
  });
  return request;
}

std::shared_ptr<ServiceRequest> SimulatedStoreReview::LaunchReviewFlow(int reviewInfo) {
  auto request = std::make_shared<ServiceRequest>();
  // Erased at the call, so a second launch fails even while the first is pending. An unknown flow
  // uses up no scripted outcome.
  const bool known = flows_.erase(reviewInfo) > 0;
  const std::string outcome = known ? launches_.Next() : std::string("InvalidRequest");
  Later(known ? launchDelay_ : 0.0, [request, outcome] {
    if (outcome != kOk) return request->Fail(outcome);
    request->Succeed();
  });
  return request;
}

}  // namespace Engine
