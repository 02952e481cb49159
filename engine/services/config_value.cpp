/*
 * Reads configuration text as numbers or flags, accepting a number only when the whole text is
 * one.
 */
#include "engine/services/config_value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

template <class T>
bool Read(const std::string& text, T& out) {
  // "12abc" parses as 12 but stops before the end, so it is refused.
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && ptr == end;
}

}  // namespace

double ConfigValue::DoubleValue() const {
  double value = 0.0;
  return Read(text_, value) ? value : 0.0;
}

std::int64_t ConfigValue::LongValue() const {
  std::int64_t whole = 0;
  // Tried first because a double cannot hold every whole number above 2^53 exactly.
  if (Read(text_, whole)) return whole;
  double real = 0.0;
  if (!Read(text_, real) || !std::isfinite(real)) return 0;
  // This is 2^63; casting a real at or beyond it would be undefined, so such values are clamped.
  constexpr double kLimit = 9.2233720368547758e18;
  if (real >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (real <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(real);
}

bool ConfigValue::BoolValue() const { return text_ == "true" || text_ == "1"; }

}  // namespace Engine
