#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

// Parsing of the JSON files the program reads (assets, the save store, settings): it never
// throws, and it refuses objects and arrays nested deeper than MaxDepth, so nothing that walks
// the value afterwards (building objects, writing the store) can run out of stack.
class JsonText {
 public:
  static constexpr int MaxDepth = 256;

  // The value of `text`, or nothing with `error` saying why it is not one.
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);
};

}  // namespace Engine
