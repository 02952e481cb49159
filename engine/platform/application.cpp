/*
 * Passes static calls on to the current run's PlatformSystem and keeps no state itself, so a
 * setting lives as long as that system. The string getters return references into it, so a later
 * SetVersion changes the text behind a reference obtained earlier.
 */
#include "engine/platform/application.h"

#include "engine/platform/platform_system.h"

namespace Engine {

const std::string& Application::version() { return PlatformSystem::Current().version; }
void Application::SetVersion(std::string version) { PlatformSystem::Current().version = std::move(version); }
int Application::targetFrameRate() { return PlatformSystem::Current().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { PlatformSystem::Current().targetFrameRate = framesPerSecond; }
const std::string& Application::persistentDataPath() { return PlatformSystem::Current().dataFolder(); }
// PlatformSystem::SetDataFolder destroys the store behind this reference, so fetch it again
// afterwards.
SaveStore& Application::saveStore() { return PlatformSystem::Current().saveStore(); }
bool Application::isInBackground() { return PlatformSystem::Current().inBackground(); }
void Application::SetInBackground(bool value) { PlatformSystem::Current().SetInBackground(value); }
void Application::Quit() { PlatformSystem::Current().RequestQuit(); }
bool Application::isQuitRequested() { return PlatformSystem::Current().quitRequested(); }
void Application::OpenURL(const std::string& url) { PlatformSystem::Current().OpenUrl(url); }

}  // namespace Engine
