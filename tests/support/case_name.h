#pragma once

#include <cctype>
#include <sstream>
#include <string>
#include <string_view>

namespace Testing {

// A parameterised case's name from its own words ("same state, offset 0.25" → "SameStateOffset0_25",
// "scale -1" → "ScaleMinus1"): letters and digits, each word capitalised, a point as "_", so
// gtest takes it as a name.
inline std::string CaseName(std::string_view words) {
  std::string name;
  bool wordStart = true;
  for (const char c : words) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      wordStart = false;
    } else {
      if (c == '.') name += '_';
      if (c == '-') name += "Minus";
      wordStart = true;
    }
  }
  return name;
}

// A number as a case's words give it: 0.1, 1, -1.
inline std::string NumberText(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// Three coordinates as a case's name: "X30Y45ZMinus60".
inline std::string XyzName(float x, float y, float z) {
  return CaseName("x " + NumberText(x) + " y " + NumberText(y) + " z " + NumberText(z));
}

}  // namespace Testing
