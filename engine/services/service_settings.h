#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// Typed reading of one service's section of the settings file. A missing key gives the
// default; a value of the wrong type is logged with its key and gives the default too.
class ServiceSettings {
 public:
  ServiceSettings(const nlohmann::json& section, std::string name);

  double Number(const std::string& key, double fallback) const;
  bool Bool(const std::string& key, bool fallback) const;
  std::string String(const std::string& key, const std::string& fallback) const;
  // A string, or a list of strings; a single string reads as a list of one.
  std::vector<std::string> StringList(const std::string& key, const std::vector<std::string>& fallback) const;
  ServiceSettings Section(const std::string& key) const;

 private:
  const nlohmann::json* Find(const std::string& key) const;
  void Complain(const std::string& key, const char* wanted) const;

  nlohmann::json section_;
  std::string name_;
};

}  // namespace Engine
