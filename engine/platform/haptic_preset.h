#pragma once

#include <string_view>

namespace Engine {

// The haptics library's preset patterns.
enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

std::string_view HapticPresetName(HapticPreset preset);

}  // namespace Engine
