#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/services/service_request.h"

namespace Engine {

// One named event parameter: text, a whole number or a real number.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

// The analytics service. Its dependency check completes on the main thread: succeeded when
// the platform is available, else failed with the status's name ("UnavailableMissing", ...).
class Analytics {
 public:
  virtual ~Analytics() = default;

  virtual std::shared_ptr<ServiceRequest> CheckDependencies() = 0;
  // Parameters are kept in the order given.
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace Engine
