#pragma once

#include <string>
#include <vector>

#include "engine/platform/haptic_preset.h"

namespace Engine {

// Static access to the current run's device: its unique identifier and its haptics.
class Device {
 public:
  static const std::string& uniqueIdentifier();
  static void PlayHaptic(HapticPreset preset);
  // Every preset played, in order (the headless device only records them).
  static const std::vector<HapticPreset>& hapticsPlayed();
};

}  // namespace Engine
