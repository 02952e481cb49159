/*
 * Appends analytics calls to a local file as JSON lines. The three logging methods build their own
 * fields and pass them to Write, which adds the time and refuses lines until a CheckDependencies
 * request has succeeded. The file is opened by the first accepted line, so a run that logs nothing
 * creates none.
 */
#include "engine/services/simulated_analytics.h"

#include <filesystem>

#include "engine/core/runtime.h"
#include "engine/diagnostics/debug.h"
#include "engine/platform/file_io.h"

namespace Engine {

SimulatedAnalytics::SimulatedAnalytics(const ServiceSettings& settings, const std::string& dataFolder)
    : status_(settings.String("dependencyStatus", "Available")),
      checkDelay_(settings.Number("checkDelay", 0.2)),
      path_(settings.String("file", dataFolder + "/analytics.jsonl")) {}

std::shared_ptr<ServiceRequest> SimulatedAnalytics::CheckDependencies() {
  auto request = std::make_shared<ServiceRequest>();
  Later(checkDelay_, [this, request] {
    if (status_ == "Available") {
      // Set before the request succeeds, so code reacting to the success can log at once.
      available_ = true;
      request->Succeed();
    } else {
      request->Fail(status_);
    }
  });
  return request;
}

bool SimulatedAnalytics::Write(const std::string& what, nlohmann::ordered_json line) {
  if (!available_) {
    Debug::LogWarning("Analytics " + what + " dropped: dependencies are not available");
    return false;
  }
  if (!file_.is_open()) {
    std::error_code ec;
    // A folder that cannot be made does not throw; the failed open below reports it.
    if (const std::string folder = FileIo::Folder(path_); !folder.empty()) std::filesystem::create_directories(folder, ec);
    // Append mode keeps the lines of earlier runs. If opening fails, only this line is lost, and
    // the next call tries again.
    file_.open(path_, std::ios::app);
    if (!file_) {
      Debug::LogError("Analytics file " + path_ + " could not be opened; " + what + " dropped");
      return false;
    }
  }
  nlohmann::ordered_json full = {{"time", Runtime::Current().time().unscaledTime}};
  // Ordered JSON keeps insertion order, so time stays first and the caller's fields follow.
  full.update(line);
  // Invalid UTF-8 in a name or value is replaced; with the default handler dump would throw.
  file_ << full.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
  return true;
}

void SimulatedAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const AnalyticsParameter& p : parameters) {
    nlohmann::ordered_json entry = {{"name", p.name}};
    std::visit(
        [&entry](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          entry["type"] = std::is_same_v<T, std::string> ? "string" : std::is_same_v<T, double> ? "double" : "int";
          entry["value"] = v;
        },
        p.value);
    list.push_back(std::move(entry));
  }
  Write("event " + name, {{"kind", "event"}, {"name", name}, {"parameters", std::move(list)}});
}

void SimulatedAnalytics::SetUserId(const std::string& userId) {
  Write("user id", {{"kind", "user_id"}, {"value", userId}});
}

void SimulatedAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  Write("user property " + name, {{"kind", "user_property"}, {"name", name}, {"value", value}});
}

}  // namespace Engine
