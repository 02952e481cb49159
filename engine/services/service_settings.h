#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// Typed reading of one service's section of the settings file. A missing key gives the
// default; a value of the wrong type or out of its range is logged with its key and gives the
// default too.
class ServiceSettings {
 public:
  // The numbers of the settings are delays, durations, sizes and amounts: none is negative, and
  // none is larger than this unless its reader says otherwise.
  static constexpr double MaxNumber = 1e9;

  ServiceSettings(const nlohmann::json& section, std::string name);

  double Number(const std::string& key, double fallback, double min = 0.0, double max = MaxNumber) const;
  // A whole number in [min, max].
  int Whole(const std::string& key, int fallback, int min = 0, int max = static_cast<int>(MaxNumber)) const;
  bool Bool(const std::string& key, bool fallback) const;
  std::string String(const std::string& key, const std::string& fallback) const;
  // A string, or a list of strings; a single string reads as a list of one.
  std::vector<std::string> StringList(const std::string& key, const std::vector<std::string>& fallback) const;
  ServiceSettings Section(const std::string& key) const;

 private:
  const nlohmann::json* Find(const std::string& key) const;
  void Complain(const std::string& key, const std::string& wanted) const;

  nlohmann::json section_;
  std::string name_;
};

}  // namespace Engine
