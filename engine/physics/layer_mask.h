#pragma once

#include <initializer_list>
#include <string>

namespace Engine {

// Layer names and masks of the current run's physics settings. A mask has bit `layer` set
// for each layer it takes in.
class LayerMask {
 public:
  static constexpr int AllLayers = -1;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  // Every layer but "Ignore Raycast": the mask queries use unless told otherwise.
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

  // -1 for a name no layer has.
  static int NameToLayer(const std::string& name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers; an unknown name adds nothing.
  static int GetMask(std::initializer_list<std::string> names);
};

}  // namespace Engine
