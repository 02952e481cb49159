/*
 * Finds level templates by file name alone, without opening them.
 */
#include "tools/solver/template_list.h"

#include <algorithm>
#include <string>

namespace Solver {

std::vector<int> TemplateNumbers(const std::filesystem::path& assets) {
  std::vector<int> numbers;
  // With an error code, a missing folder gives an empty list instead of an exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(assets / "Levels", error)) {
    const std::string name = entry.path().stem().string();
    // "Level12.json" has the stem "Level12", which leaves "12".
    const std::string digits = name.starts_with("Level") ? name.substr(5) : "";
    if (entry.path().extension() == ".json" && !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos)
      numbers.push_back(std::stoi(digits));
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

}  // namespace Solver
