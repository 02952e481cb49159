#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace Engine::JsonNumber {

// Checked reading of a JSON number into a C++ number: a value outside the field's range, a
// fraction where a whole number is wanted, or something that is not a number gives the reason
// instead of a wrapped, rounded or undefined result. Each returns "" with `out` set, or the
// reason with `out` untouched.

inline std::string Text(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

template <class T>
std::string ReadWhole(const nlohmann::json& value, T& out, T min = std::numeric_limits<T>::lowest(),
                      T max = std::numeric_limits<T>::max()) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  if (!value.is_number_integer()) return "expected a whole number";
  bool inRange = false;
  if (value.is_number_unsigned()) {
    const std::uint64_t number = value.get<std::uint64_t>();
    inRange = std::cmp_greater_equal(number, min) && std::cmp_less_equal(number, max);
    if (inRange) out = static_cast<T>(number);
  } else {
    const std::int64_t number = value.get<std::int64_t>();
    inRange = std::cmp_greater_equal(number, min) && std::cmp_less_equal(number, max);
    if (inRange) out = static_cast<T>(number);
  }
  if (inRange) return {};
  return value.dump() + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
}

template <class T>
std::string ReadReal(const nlohmann::json& value, T& out, T min = std::numeric_limits<T>::lowest(),
                     T max = std::numeric_limits<T>::max()) {
  static_assert(std::is_floating_point_v<T>);
  if (!value.is_number()) return "expected a number";
  const double number = value.get<double>();
  if (!std::isfinite(number)) return "expected a finite number";
  if (number < static_cast<double>(min) || number > static_cast<double>(max))
    return value.dump() + " is out of range (" + Text(static_cast<double>(min)) + " to " +
           Text(static_cast<double>(max)) + ")";
  out = static_cast<T>(number);
  return {};
}

}  // namespace Engine::JsonNumber
