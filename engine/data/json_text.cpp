#include "engine/data/json_text.h"

namespace Engine {

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string& error) {
  bool tooDeep = false;
  // The depth given is that of the container being opened: 0 for the outermost.
  const nlohmann::json::parser_callback_t bound = [&tooDeep](int depth, nlohmann::json::parse_event_t event,
                                                             nlohmann::json&) {
    if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
        depth >= MaxDepth)
      tooDeep = true;
    return !tooDeep;  // once too deep, nothing more is kept
  };
  try {
    nlohmann::json value = nlohmann::json::parse(text, bound);
    if (!tooDeep) return value;
    error = "nested deeper than " + std::to_string(MaxDepth) + " levels";
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
  }
  return std::nullopt;
}

}  // namespace Engine
