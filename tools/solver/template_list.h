#pragma once

#include <filesystem>
#include <vector>

namespace Solver {

// The numbers of the level templates "Levels/Level<n>" under an asset folder, in order.
std::vector<int> TemplateNumbers(const std::filesystem::path& assets);

}  // namespace Solver
