#pragma once

#include <cstdint>
#include <string>

namespace Engine {

enum class ConfigValueSource { Static, Default, Remote };

// One remote-configuration value, kept as text and read as the type asked for. A text that
// does not read as that type gives 0 (or false).
class ConfigValue {
 public:
  ConfigValue() = default;
  ConfigValue(std::string text, ConfigValueSource source) : text_(std::move(text)), source_(source) {}

  ConfigValueSource source() const { return source_; }
  const std::string& StringValue() const { return text_; }
  double DoubleValue() const;
  // A whole number; a real number is cut toward zero.
  std::int64_t LongValue() const;
  // "true"/"1" and "false"/"0".
  bool BoolValue() const;

 private:
  std::string text_;
  ConfigValueSource source_ = ConfigValueSource::Static;
};

}  // namespace Engine
