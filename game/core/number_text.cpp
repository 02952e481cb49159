/*
 * Formats real numbers with std::to_chars, which ignores the locale, so the decimal separator is
 * always a point.
 */
#include "game/core/number_text.h"

#include <array>
#include <charconv>

namespace Korvo {
namespace {

template <class T>
std::string Shortest(T value) {
  // Ample room: the longest shortest-form double takes 24 characters.
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string NumberText(double value) { return Shortest(value); }
// Kept apart from double: 0.1f gives "0.1", but widened first it would give "0.10000000149011612".
std::string NumberText(float value) { return Shortest(value); }

}  // namespace Korvo
