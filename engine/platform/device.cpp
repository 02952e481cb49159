/*
 * Forwards to the current run's PlatformSystem; the returned references point into that system and
 * last no longer than it does.
 */
#include "engine/platform/device.h"

#include "engine/platform/platform_system.h"

namespace Engine {

const std::string& Device::uniqueIdentifier() { return PlatformSystem::Current().deviceUniqueIdentifier(); }
void Device::PlayHaptic(HapticPreset preset) { PlatformSystem::Current().PlayHaptic(preset); }
const std::vector<HapticPreset>& Device::hapticsPlayed() { return PlatformSystem::Current().hapticsPlayed(); }

}  // namespace Engine
