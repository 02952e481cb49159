#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// A stable number from a name (FNV-1a), for placeholder looks and sounds that stay the same
// from run to run.
constexpr std::uint32_t NameHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return hash;
}

}  // namespace Engine
