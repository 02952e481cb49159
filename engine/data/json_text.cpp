#include "engine/data/json_text.h"

#include <algorithm>
#include <array>
#include <string>

namespace Engine {
namespace {

// The text without the whitespace that the parser would only skip, and the deepest nesting
// of objects and arrays in it. A run of whitespace is dropped next to a bracket, a brace, a
// comma, a colon or a quote, where it cannot part two tokens; elsewhere it stays as one space,
// so the tokens (and with them the value, or the fact that the text is not JSON) are the
// same. Strings are copied as they stand.
std::string Compact(std::string_view text, int& depth) {
  enum Kind : unsigned char { Other, Space, Quote, Open, Close, Separator };
  static constexpr auto kinds = [] {
    std::array<unsigned char, 256> table{};
    for (const char c : {' ', '\n', '\r', '\t'}) table[static_cast<unsigned char>(c)] = Space;
    table['"'] = Quote;
    table['{'] = table['['] = Open;
    table['}'] = table[']'] = Close;
    table[','] = table[':'] = Separator;
    return table;
  }();
  const auto kind = [](char c) { return kinds[static_cast<unsigned char>(c)]; };
  std::string out(text.size(), '\0');
  char* write = out.data();
  const char* read = text.data();
  const char* const end = read + text.size();
  depth = 0;
  int open = 0;
  // Whether what was written last is a character a token may end with (or nothing yet).
  bool afterToken = true;
  while (read < end) {
    const unsigned char k = kind(*read);
    if (k == Space) {
      const char* next = read + 1;
      while (next < end && kind(*next) == Space) ++next;
      if (afterToken && next < end && kind(*next) == Other) *write++ = ' ';
      read = next;
      continue;
    }
    if (k == Quote) {
      // The whole string, escapes included, up to its closing quote.
      const char* close = read + 1;
      while (close < end && *close != '"') close += *close == '\\' && close + 1 < end ? 2 : 1;
      if (close < end) ++close;
      write = std::copy(read, close, write);
      read = close;
      afterToken = false;
      continue;
    }
    if (k == Open) depth = std::max(depth, ++open);
    else if (k == Close) --open;
    afterToken = k == Other;
    *write++ = *read++;
  }
  out.resize(static_cast<std::size_t>(write - out.data()));
  return out;
}

// The parse that counts its depth as it goes, for texts nested too deep: what it reports on
// them (too deep, or the syntax error that comes first) is the rule.
std::optional<nlohmann::json> ParseBounded(std::string_view text, std::string& error) {
  bool tooDeep = false;
  // The depth given is that of the container being opened: 0 for the outermost.
  const nlohmann::json::parser_callback_t bound = [&tooDeep](int depth, nlohmann::json::parse_event_t event,
                                                             nlohmann::json&) {
    if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
        depth >= JsonText::MaxDepth)
      tooDeep = true;
    return !tooDeep;  // once too deep, nothing more is kept
  };
  try {
    nlohmann::json value = nlohmann::json::parse(text, bound);
    if (!tooDeep) return value;
    error = "nested deeper than " + std::to_string(JsonText::MaxDepth) + " levels";
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
  }
  return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string& error) {
  // Most files are indented for people; the parser's cost is per character, so it reads them
  // without their indentation. A text nested too deep, or one that is not JSON, is parsed
  // again as it stands, so the error names the place in the original text.
  int depth = 0;
  const std::string compact = Compact(text, depth);
  if (depth <= MaxDepth) {
    try {
      return nlohmann::json::parse(compact);
    } catch (const nlohmann::json::exception&) {
    }
  }
  return ParseBounded(text, error);
}

}  // namespace Engine
