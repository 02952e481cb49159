/*
 * Queues callbacks to run on later frames and creates the four outside services when they are
 * first asked for. Schedule stamps each callback with a due time, a running number and the current
 * frame; OnTasks takes the due ones out of the queue and calls them. Settings come from the file
 * named in the environment or from SetSettings. A service getter reads its section once, when it
 * builds the simulation, so settings must be in place before that first call; later ones do not
 * rebuild an existing service.
 */
#include "engine/services/service_system.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <limits>

#include "engine/core/runtime.h"
#include "engine/data/json_text.h"
#include "engine/diagnostics/debug.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform_system.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/analytics.h"
#include "engine/services/remote_config.h"
#include "engine/services/service_settings.h"
#include "engine/services/simulated_ad_mediation.h"
#include "engine/services/simulated_analytics.h"
#include "engine/services/simulated_remote_config.h"
#include "engine/services/simulated_store_review.h"
#include "engine/services/store_review.h"

namespace Engine {
namespace {
// Absorbs rounding in the summed frame times: a callback due at 1.0 still runs in a frame at
// 0.9999995 instead of waiting one frame more.
constexpr double kTolerance = 1e-6;
}  // namespace

ServiceSystem::ServiceSystem(Runtime& runtime) : runtime_(runtime) {
  if (const char* path = std::getenv("WEBSWING_SERVICE_SETTINGS"); path && *path) LoadSettings(path);
}

ServiceSystem::~ServiceSystem() = default;

ServiceSystem& ServiceSystem::Current() { return Runtime::Current().GetSystem<ServiceSystem>(); }

void ServiceSystem::Schedule(double delaySeconds, std::function<void()> callback) {
  const TimeState& time = runtime_.time();
  // A negative delay counts as zero, and even then the frame check in OnTasks holds the callback
  // back until a later frame.
  const double due = time.unscaledTime + std::max(0.0, delaySeconds);
  firstDue_ = std::min(firstDue_, due);
  queue_.push_back({due, nextOrder_++, time.frameCount, std::move(callback)});
}

void ServiceSystem::OnTasks() {
  const TimeState& time = runtime_.time();
  // An empty queue has an infinite firstDue_, so it returns here too.
  if (!(firstDue_ <= time.unscaledTime + kTolerance)) return;
  const auto isDue = [&](const Pending& p) { return p.frame < time.frameCount && p.due <= time.unscaledTime + kTolerance; };
  // Due entries leave the queue before the first of them runs, because a callback may call
  // Schedule, which appends to queue_ and can move its storage.
  const auto waiting = std::stable_partition(queue_.begin(), queue_.end(), [&](const Pending& p) { return !isDue(p); });
  std::vector<Pending> due(std::make_move_iterator(waiting), std::make_move_iterator(queue_.end()));
  queue_.erase(waiting, queue_.end());
  // Entries scheduled in this frame may stay behind although their time has come; their past due
  // time keeps firstDue_ low, so the next frame looks again.
  firstDue_ = std::numeric_limits<double>::infinity();
  for (const Pending& p : queue_) firstDue_ = std::min(firstDue_, p.due);
  // Entries (due 2.0, order 5), (1.5, 7) and (2.0, 3) run as 1.5, then 2.0 with order 3, then 2.0
  // with order 5.
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Pending& p : due) {
    try {
      p.callback();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Exception in a service callback: ") + e.what());
    }
  }
}

void ServiceSystem::LoadSettings(const std::string& path) {
  const auto bytes = FileIo::Read(path);
  if (!bytes) {
    Debug::LogError("Service settings " + path + " could not be read; every service succeeds");
    return;
  }
  std::string error;
  std::optional<nlohmann::json> parsed = JsonText::Parse(*bytes, error);
  if (!parsed || !parsed->is_object()) {
    Debug::LogError("Service settings " + path + " is not a JSON object" + (parsed ? "" : " (" + error + ")") +
                    "; every service succeeds");
    return;
  }
  SetSettings(std::move(*parsed));
}

void ServiceSystem::SetSettings(nlohmann::json settings) { settings_ = std::move(settings); }

const nlohmann::json& ServiceSystem::Section(const char* name) const {
  // Static, because the caller gets a reference that must outlive this call.
  static const nlohmann::json kNone;
  const auto it = settings_.find(name);
  return it == settings_.end() ? kNone : *it;
}

AdMediation& ServiceSystem::ads() {
  if (!ads_) ads_ = std::make_unique<SimulatedAdMediation>(ServiceSettings(Section("ads"), "ads"));
  return *ads_;
}

RemoteConfig& ServiceSystem::remoteConfig() {
  if (!remoteConfig_)
    remoteConfig_ = std::make_unique<SimulatedRemoteConfig>(ServiceSettings(Section("remoteConfig"), "remoteConfig"));
  return *remoteConfig_;
}

Analytics& ServiceSystem::analytics() {
  if (!analytics_)
    analytics_ = std::make_unique<SimulatedAnalytics>(ServiceSettings(Section("analytics"), "analytics"),
                                                      runtime_.GetSystem<PlatformSystem>().dataFolder());
  return *analytics_;
}

StoreReview& ServiceSystem::storeReview() {
  if (!storeReview_)
    storeReview_ = std::make_unique<SimulatedStoreReview>(ServiceSettings(Section("storeReview"), "storeReview"));
  return *storeReview_;
}

// The former service is destroyed here. Passing an empty pointer makes the next getter call build
// a simulation again.
void ServiceSystem::SetAds(std::unique_ptr<AdMediation> service) { ads_ = std::move(service); }
void ServiceSystem::SetRemoteConfig(std::unique_ptr<RemoteConfig> service) { remoteConfig_ = std::move(service); }
void ServiceSystem::SetAnalytics(std::unique_ptr<Analytics> service) { analytics_ = std::move(service); }
void ServiceSystem::SetStoreReview(std::unique_ptr<StoreReview> service) { storeReview_ = std::move(service); }

}  // namespace Engine
