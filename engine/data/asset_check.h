#pragma once

#include <vector>
#include <string>

namespace Engine {

// Loads every file under the current asset folder, and builds each scene file's objects
// without waking them, so every problem in the data is reported as an error line.
class AssetCheck {
 public:
  // The paths checked, without extension, in sorted order.
  static std::vector<std::string> Run();
};

}  // namespace Engine
