#pragma once

#include <string>

namespace Korvo {

// The shortest decimal text that reads back as the same number ("30", "0.01", "1e+20"), as the
// log lines and analytics texts write real numbers.
std::string NumberText(double value);
std::string NumberText(float value);

}  // namespace Korvo
