/*
 * Reads typed settings from one JSON object, giving the caller's fallback for absent keys and
 * logging an error for values of the wrong kind. Each getter looks its key up through Find and
 * reports through Complain, which puts the section's dotted name before the key. Section hands out
 * nested objects as settings of their own, so the same rules hold at every depth.
 */
#include "engine/services/service_settings.h"

#include "engine/data/json_number.h"
#include "engine/diagnostics/debug.h"

namespace Engine {

// A section that is not an object is replaced by an empty one, so lookups find nothing and give
// fallbacks. Null counts as absent and is not logged.
ServiceSettings::ServiceSettings(const nlohmann::json& section, std::string name)
    : section_(section.is_object() ? section : nlohmann::json::object()), name_(std::move(name)) {
  if (!section.is_object() && !section.is_null())
    Debug::LogError("Service settings " + name_ + " should be an object; defaults used");
}

// An explicit null reads the same as a missing key. The pointer leads into section_ and is valid
// only as long as this object.
const nlohmann::json* ServiceSettings::Find(const std::string& key) const {
  const auto it = section_.find(key);
  return it == section_.end() || it->is_null() ? nullptr : &*it;
}

void ServiceSettings::Complain(const std::string& key, const std::string& wanted) const {
  Debug::LogError("Service settings " + name_ + "." + key + " should be " + wanted + "; default used");
}

double ServiceSettings::Number(const std::string& key, double fallback, double min, double max) const {
  const nlohmann::json* value = Find(key);
  double number = fallback;
  if (value && !JsonNumber::ReadReal(*value, number, min, max).empty())
    Complain(key, "a number from " + JsonNumber::Text(min) + " to " + JsonNumber::Text(max));
  return number;
}

int ServiceSettings::Whole(const std::string& key, int fallback, int min, int max) const {
  const nlohmann::json* value = Find(key);
  int number = fallback;
  if (value && !JsonNumber::ReadWhole(*value, number, min, max).empty())
    Complain(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return number;
}

bool ServiceSettings::Bool(const std::string& key, bool fallback) const {
  const nlohmann::json* value = Find(key);
  if (!value) return fallback;
  // There is no conversion: 1 or "true" in quotes is reported and the fallback is used.
  if (value->is_boolean()) return value->get<bool>();
  Complain(key, "true or false");
  return fallback;
}

std::string ServiceSettings::String(const std::string& key, const std::string& fallback) const {
  const nlohmann::json* value = Find(key);
  if (!value) return fallback;
  if (value->is_string()) return value->get<std::string>();
  Complain(key, "a string");
  return fallback;
}

std::vector<std::string> ServiceSettings::StringList(const std::string& key,
                                                     const std::vector<std::string>& fallback) const {
  const nlohmann::json* value = Find(key);
  if (!value) return fallback;
  // A lone string "a" is taken as the list ["a"].
  if (value->is_string()) return {value->get<std::string>()};
  std::vector<std::string> out;
  if (value->is_array()) {
    for (const auto& item : *value) {
      if (!item.is_string()) {
        // One bad item rejects the whole list: ["a", 3] gives the fallback, not ["a"].
        out.clear();
        break;
      }
      out.push_back(item.get<std::string>());
    }
  }
  if (out.empty()) {
    Complain(key, "a non-empty list of strings");
    return fallback;
  }
  return out;
}

ServiceSettings ServiceSettings::Section(const std::string& key) const {
  const nlohmann::json* value = Find(key);
  // A missing key passes null, so the nested settings quietly give fallbacks. Key "b" in section
  // "a" is reported as "a.b".
  return ServiceSettings(value ? *value : nlohmann::json(), name_ + "." + key);
}

}  // namespace Engine
