#pragma once

#include <cstddef>
#include <string>

#include "engine/ui/graphic.h"

namespace Engine {

// A label on a canvas: UTF-8 text in a colour and a font size.
class Text final : public Graphic {
 public:
  int fontSize = 36;

  const std::string& text() const { return text_; }
  // Invalid UTF-8 is logged and each bad byte replaced by U+FFFD, so the label always holds
  // valid text.
  void SetText(std::string text);
  // The number of Unicode code points.
  std::size_t characterCount() const;

 private:
  std::string text_;
};

}  // namespace Engine
