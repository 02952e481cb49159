/*
 * Checks and repairs a label's text before storing it, and counts its characters. SetText and
 * characterCount share one decoding walk, ForEachCodePoint, so they agree on where each character
 * starts and ends. The declared text property is written through SetText too, so a value set from
 * data gets the same check.
 */
#include "engine/ui/text.h"

#include <boost/locale/utf.hpp>

#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"

namespace Engine {
namespace {

const Declaration<Text> textDeclaration = Declaration<Text>("Text")
                                              .Base<Graphic>()
                                              .Field("fontSize", &Text::fontSize)
                                              .Property("text", &Text::text, &Text::SetText)
                                              .Method("SetText", &Text::SetText);

using Utf8 = boost::locale::utf::utf_traits<char>;

// Calls visit(begin, end) for each code point; a bad byte is visited alone with valid false.
template <class Visit>
void ForEachCodePoint(const std::string& s, Visit&& visit) {
  for (auto it = s.begin(); it != s.end();) {
    const auto start = it;
    const boost::locale::utf::code_point c = Utf8::decode(it, s.end());
    const bool valid = c != boost::locale::utf::illegal && c != boost::locale::utf::incomplete;
    // A failed decode may have moved past several bytes, so the walk resumes one byte after start:
    // a cut-off E2 82 before an A gives two bad bytes and keeps the A.
    if (!valid) it = start + 1;
    visit(start, it, valid);
  }
}

}  // namespace

void Text::SetText(std::string text) {
  std::string clean;
  bool replaced = false;
  ForEachCodePoint(text, [&](auto begin, auto end, bool valid) {
    if (valid) {
      clean.append(begin, end);
    } else {
      clean += "\xEF\xBF\xBD";
      replaced = true;
    }
  });
  if (replaced) Debug::LogWarning("Text on " + name() + " was not valid UTF-8; bad bytes replaced");
  text_ = std::move(clean);
}

std::size_t Text::characterCount() const {
  std::size_t count = 0;
  // The flag can be ignored, since SetText stored only valid text.
  ForEachCodePoint(text_, [&count](auto, auto, bool) { ++count; });
  return count;
}

}  // namespace Engine
